/*
 * Checks the simulator's career command, which plays a row of battles on one profile and prints a
 * JSON line for each, then a summary. Bad arguments must be refused before anything is printed,
 * and a good run must carry the profile from battle to battle.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/sim/SimProgram.h"
#include "tests/support/TestWorld.h"

namespace {

using nlohmann::json;
using sim_test::Lines;
using sim_test::RunSim;

TEST(CareerCommand, BadCommandLinesAreNamedAndRunNothing) {
  const struct {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"career"}, "--battles"},
      {{"career", "--battles", "0"}, "--battles"},
      {{"career", "--battles", "2.5"}, "--battles"},
      {{"career", "--battles", "2", "--deck", "Dog"}, "--deck"},
      {{"career", "--battles", "2", "--seed", "18446744073709551615"}, "largest seed"},
  };
  // The last case is refused for its count: the seed is the largest 64-bit number, so a first
  // battle could use it but the second would need one more.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    const sim_test::SimRun run = RunSim(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// The lines chain (each starts where the last ended) and the profile stays in the folder given.
TEST(CareerCommand, ACareerInAFolderChainsItsLinesAndKeepsTheProfileThere) {
  testing_support::TempDir dir;
  const std::string folder = (dir.Path() / "career").string();
  const sim_test::SimRun run = RunSim({"career", "--battles", "3", "--seed", "2", "--data-dir", folder});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // Three battles and the summary.
  ASSERT_EQ(lines.size(), 4u) << run.out;
  std::vector<json> battles;
  for (std::size_t i = 0; i < 3; ++i) battles.push_back(json::parse(lines[i]));
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(battles[i]["battle"], i);
    // Each battle adds its index to the starting seed, so the three run with 2, 3 and 4.
    EXPECT_EQ(battles[i]["seed"], 2 + i);
    if (i > 0) {
      EXPECT_EQ(battles[i]["before"], battles[i - 1]["after"]);
    }
  }
  const json summary = json::parse(lines[3]);
  EXPECT_EQ(summary["battles"], 3);
  // The summary repeats the state after the last battle, which closes the chain.
  EXPECT_EQ(summary["final"], battles[2]["after"]);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "prefs.sqlite"));

  // The first run left its profile in this folder, so the same folder now serves as the refused
  // case.
  const sim_test::SimRun again = RunSim({"career", "--battles", "1", "--data-dir", folder});
  EXPECT_EQ(again.status, 2) << "a folder holding a profile is refused, never overwritten";
  EXPECT_NE(again.err.find("already holds a profile"), std::string::npos) << again.err;
}

}  // namespace

/*
 * Feeds script files to the simulator's hero command. A good script must move the hero and give
 * the same battle twice, and a faulty one must be refused with a message that points at the
 * mistake. Script lines start with a time in seconds, followed by a command and its values.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/sim/SimProgram.h"

namespace {

using nlohmann::json;
using sim_test::RunSim;

std::string WriteScript(const std::string& name, const std::string& text) {
  // A repeated name overwrites the earlier file, so each faulty case replaces the one before it.
  const std::string path = testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

TEST(SimHero, AScriptedHeroWalksAndSwingsAndTheSameSeedPlaysTheSameBattle) {
  // The attacks are 0.2 seconds apart, too close for the second to count as a swing.
  const std::string script = WriteScript("hero-walk.txt", "# up the field\n0 stick 1 0\n3 attack\n3.2 attack\n6 stick 0 0\n");
  const auto first = RunSim({"hero", "--seed", "2", "--script", script, "--max-seconds", "40"});
  const auto second = RunSim({"hero", "--seed", "2", "--script", script, "--max-seconds", "40"});
  ASSERT_EQ(first.status, 0) << first.err;
  json line = json::parse(first.out, nullptr, false);
  ASSERT_TRUE(line.is_object()) << first.out;
  EXPECT_GT(line["hero"]["walked"].get<double>(), 5.0);
  EXPECT_EQ(line["hero"]["swings"], 1) << "the second swing came within the interval";
  json again = json::parse(second.out, nullptr, false);
  // Wall-clock time is the one figure allowed to differ.
  line.erase("real_seconds");
  again.erase("real_seconds");
  EXPECT_EQ(line, again);
}

TEST(SimHero, AFaultyScriptIsNamedWithItsLineAndPlaysNothing) {
  struct Case {
    std::string text;
    std::string named;
  };
  // The second case has times that run backwards, 2 and then 1, so the later line is blamed. The
  // third pushes the stick to 2, and the last has a word left over after the command.
  for (const Case& c : {Case{"1 jump\n", "line 1"}, Case{"2 stick 0 1\n1 attack\n", "line 2"},
                        Case{"0 stick 2 0\n", "line 1"}, Case{"x attack\n", "'x'"},
                        Case{"0 attack now\n", "'now'"}}) {
    const std::string script = WriteScript("hero-bad.txt", c.text);
    const auto run = RunSim({"hero", "--seed", "1", "--script", script});
    EXPECT_EQ(run.status, 2) << c.text;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << c.text;
  }
  const auto missing = RunSim({"hero", "--seed", "1", "--script", testing::TempDir() + "no-such-script.txt"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
}

}  // namespace

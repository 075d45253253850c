#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/app/sim/SimProgram.h"
#include "tests/support/TestWorld.h"

namespace {

// The value of `"name":` in a JSON line, up to the next comma or brace.
std::string Field(const std::string& line, std::string_view name) {
  const std::string key = "\"" + std::string(name) + "\":";
  const std::size_t at = line.find(key);
  if (at == std::string::npos) return "";
  const std::size_t begin = at + key.size();
  return line.substr(begin, line.find_first_of(",}", begin) - begin);
}

// The line without the wall-clock figures: everything left is decided by the seed.
std::string WithoutWallClock(std::string line) {
  for (std::string_view name : {"real_seconds", "speedup", "ms_per_frame"}) {
    const std::string key = ",\"" + std::string(name) + "\":";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) continue;
    line.erase(at, line.find_first_of(",}", at + key.size()) - at);
  }
  return line;
}

// One run of the simulator in a process of its own, with its own data folder.
std::vector<std::string> Simulate(const std::vector<std::string>& args) {
  testing_support::TempDir dir;
  const sim_test::SimRun run = sim_test::RunSim(args, {"STICKCROWNS_DATA_DIR=" + dir.Path().string()});
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> lines = sim_test::Lines(run.out);
  for (std::string& line : lines) line = WithoutWallClock(line);
  return lines;
}

TEST(SimDeterminism, BattlesEndAlikeWithOneJobOrEight) {
  const std::vector<std::string> battles{"battles", "--count", "6", "--seed", "21", "--max-seconds", "150"};
  std::vector<std::string> oneJob = battles, eightJobs = battles;
  oneJob.insert(oneJob.end(), {"--jobs", "1"});
  eightJobs.insert(eightJobs.end(), {"--jobs", "8"});
  const std::vector<std::string> serial = Simulate(oneJob);
  ASSERT_EQ(serial.size(), 7u) << "six battles and the summary";
  EXPECT_EQ(Field(serial[0], "real_seconds"), "") << "wall-clock figures are left out";
  EXPECT_EQ(Simulate(eightJobs), serial);
  // The lines must carry the outcome, or equal lines would prove nothing.
  std::set<std::string> lengths;
  int decided = 0;
  for (std::size_t i = 0; i + 1 < serial.size(); ++i) {
    lengths.insert(Field(serial[i], "game_seconds"));
    if (Field(serial[i], "winner") != "null") ++decided;
  }
  EXPECT_GT(lengths.size(), 1u) << "different seeds play different battles";
  EXPECT_GT(decided, 0);
}

TEST(SimDeterminism, AFightEndsAlikeInTwoProcesses) {
  const std::vector<std::string> fight{"fight", "--seed", "5", "--per-side", "30", "--max-seconds", "30"};
  const std::vector<std::string> first = Simulate(fight);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_GT(std::stoi(Field(first[0], "hits")), 0);
  EXPECT_EQ(Simulate(fight), first);
  const std::vector<std::string> otherSeed{"fight", "--seed", "6", "--per-side", "30", "--max-seconds", "30"};
  EXPECT_NE(Simulate(otherSeed), first) << "the seed decides the fight";
}

}  // namespace

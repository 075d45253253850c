#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TestWorld.h"

namespace {

// The simulator's lines with the wall-clock figures taken out: everything
// left is decided by the seed.
std::vector<std::string> RunSimulator(const std::vector<std::string>& arguments) {
  testing_support::TempDir dir;
  const std::string output = (dir.Path() / "out.jsonl").string();
  std::vector<std::string> args{STICKCROWNS_SIM_APP};
  args.insert(args.end(), arguments.begin(), arguments.end());
  const std::string data = "STICKCROWNS_DATA_DIR=" + (dir.Path() / "data").string();
  EXPECT_EQ(testing_support::RunProgram(args, {data}, output), 0);
  static const std::regex wallClock(R"re(,"(real_seconds|speedup|ms_per_frame)":[-0-9.e+]+)re");
  std::vector<std::string> lines;
  std::ifstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(std::regex_replace(line, wallClock, ""));
  return lines;
}

std::string Field(const std::string& line, const std::string& name) {
  const std::regex field("\"" + name + "\":([^,}]+)");
  std::smatch match;
  return std::regex_search(line, match, field) ? match[1].str() : "";
}

TEST(SimDeterminism, BattlesEndAlikeWithOneJobOrEight) {
  const std::vector<std::string> battles{"battles", "--count", "6", "--seed", "21", "--max-seconds", "150"};
  std::vector<std::string> oneJob = battles, eightJobs = battles;
  oneJob.insert(oneJob.end(), {"--jobs", "1"});
  eightJobs.insert(eightJobs.end(), {"--jobs", "8"});
  const std::vector<std::string> serial = RunSimulator(oneJob);
  ASSERT_EQ(serial.size(), 7u) << "six battles and the summary";
  EXPECT_EQ(RunSimulator(eightJobs), serial);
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
  const std::vector<std::string> first = RunSimulator(fight);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_GT(std::stoi(Field(first[0], "hits")), 0);
  EXPECT_EQ(RunSimulator(fight), first);
  const std::vector<std::string> otherSeed{"fight", "--seed", "6", "--per-side", "30", "--max-seconds", "30"};
  EXPECT_NE(RunSimulator(otherSeed), first) << "the seed decides the fight";
}

}  // namespace

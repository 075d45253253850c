/*
 * Checks the simulator's command line from outside, by exit status and by what lands on each
 * output stream. A bad command line must exit with 2, name the faulty part on standard error and
 * print nothing on standard output; help must exit with 0 and play nothing. Later tests follow
 * large seeds through to the battle lines and make sure log lines stay away from standard output,
 * which other programs can then parse.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/app/sim/SimProgram.h"

namespace {

using sim_test::Lines;
using sim_test::RunSim;

struct BadCommandLine {
  std::vector<std::string> args;
  std::string named;  // what the error must name
};

// Two seeds in the list sit at the edge of 64 bits. 18446744073709551616 is 2^64 and does not fit
// at all. 18446744073709551615 fits, but two battles starting from it would need a seed one
// higher, so the message speaks of the largest seed instead.
TEST(SimOptions, EveryBadCommandLineIsNamedAndExitsTwo) {
  const std::vector<BadCommandLine> cases = {
      {{"battle", "--sede", "5"}, "--sede"},
      {{"battle", "--seed"}, "--seed"},
      {{"battle", "--seed", "nan"}, "'nan'"},
      {{"battle", "--seed", "inf"}, "'inf'"},
      {{"battle", "--seed", "1e30"}, "'1e30'"},
      {{"battle", "--seed", "1.5"}, "'1.5'"},
      {{"battle", "--seed", "0x10"}, "'0x10'"},
      {{"battle", "--seed", "-1"}, "'-1'"},
      {{"battle", "--seed", "18446744073709551616"}, "--seed"},
      {{"battle", "--seed", ""}, "--seed"},
      {{"battle", "--max-seconds", "nan"}, "--max-seconds"},
      {{"battle", "--max-seconds", "0"}, "--max-seconds"},
      {{"battle", "--max-seconds", "0x10"}, "--max-seconds"},
      {{"battle", "--map", "Nowhere"}, "Nowhere"},
      {{"battle", "--player-deck", "Bladeling"}, "'Bladeling'"},
      {{"battle", "extra"}, "extra"},
      {{"battle", "--autopilot-economy", "yes"}, "--autopilot-economy"},
      {{"battle", "--autopilot-economy"}, "--autopilot-economy"},
      {{"battles", "--count", "2", "--autopilot-economy", "1"}, "--autopilot-economy"},
      {{"battle", "--same-draws"}, "--same-draws requires --mirror"},
      {{"battles", "--count", "2", "--swap-draws"}, "--swap-draws requires --mirror"},
      {{"battle", "--formation", "Dog"}, "'Dog'"},
      {{"battle", "--formation", "Dragon:1"}, "'Dragon'"},
      {{"battle", "--formation", "Dog:0"}, "'Dog:0'"},
      {{"battle", "--data-dir", "/no/such/folder"}, "/no/such/folder"},
      {{"battles", "--count", "2", "--formation", "Dog:x"}, "'Dog:x'"},
      {{"battle", "--speed", "4"}, "--speed"},
      {{"battle", "--speed", "0"}, "--speed"},
      {{"battle", "--speed", "1.5"}, "--speed"},
      {{"battles", "--count", "2", "--speed", "x"}, "--speed"},
      {{"battles", "--count", "nan"}, "--count"},
      {{"battles", "--count", "0"}, "--count"},
      {{"battles", "--count", "2", "--jobs", "nan"}, "--jobs"},
      {{"battles", "--count", "2", "--jobs", "2.5"}, "--jobs"},
      {{"battles"}, "--count"},
      {{"battles", "--count", "2", "--seed", "18446744073709551615"}, "largest seed"},
      {{"fight", "--per-side", "1e3"}, "--per-side"},
      {{"fight", "--kinds", "Castle"}, "Castle"},
      {{"screenshot", "--scene", "Arena"}, "--out"},
      {{"screenshot", "--scene", "Arena", "--out", "x.png", "--size", "10x"}, "--size"},
      {{"startup", "--verbose"}, "--verbose"},
      {{"nosuch"}, "'nosuch'"},
      {{}, "subcommand"},
  };
  for (const BadCommandLine& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    // The joined arguments label a failure, since many cases expect the same option to be named.
    SCOPED_TRACE(line);
    const sim_test::SimRun run = RunSim(c.args);
    EXPECT_EQ(run.status, 2);
    // Where the expected text is in quotes, the message must repeat the value that was typed and
    // not just the option.
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "nothing ran";
  }
}

TEST(SimOptions, EachCommandHasItsOwnHelpAndRunsNothing) {
  for (const std::string command : {"battle", "battles", "career", "fight", "screenshot", "startup"}) {
    SCOPED_TRACE(command);
    const sim_test::SimRun run = RunSim({command, "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("stickcrowns-sim " + command), std::string::npos) << run.out;
    // Help text mentions --seed without quotes, so the quoted JSON key tells a battle line apart
    // from it.
    EXPECT_EQ(run.out.find("\"seed\""), std::string::npos) << "no battle was played";
  }
  const sim_test::SimRun battle = RunSim({"battle", "--help"});
  EXPECT_NE(battle.out.find("--seed"), std::string::npos);
  EXPECT_NE(battle.out.find("--player-deck"), std::string::npos);
}

// Seeds are whole 64-bit numbers end to end: two seeds a double cannot tell
// apart stay apart, and the largest reaches the child processes of `battles`.
TEST(SimOptions, SeedsAboveTwoToTheFiftyThirdReachEveryBattleExactly) {
  // 9007199254740992 is 2^53, and a double would round the next whole number back to it. Two
  // battles starting there need both values, so a seed that passed through a double would make the
  // lines show the same number twice.
  const sim_test::SimRun run =
      RunSim({"battles", "--count", "2", "--seed", "9007199254740992", "--jobs", "2", "--max-seconds", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // One line for each of the two battles, then the summary.
  ASSERT_EQ(lines.size(), 3u) << run.out;
  // Read back as an unsigned 64-bit number, because going through a double here would hide the
  // very difference being tested.
  EXPECT_EQ(nlohmann::json::parse(lines[0])["seed"].get<std::uint64_t>(), 9007199254740992ull);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["seed"].get<std::uint64_t>(), 9007199254740993ull);

  // Starts at 2^64 - 2, so the second battle gets 2^64 - 1, the largest seed there is. One higher
  // and the command would be refused, as in the list of bad command lines.
  const sim_test::SimRun top =
      RunSim({"battles", "--count", "2", "--seed", "18446744073709551614", "--jobs", "2", "--max-seconds", "3"});
  ASSERT_EQ(top.status, 0) << top.err;
  const std::vector<std::string> topLines = Lines(top.out);
  ASSERT_EQ(topLines.size(), 3u) << top.out;
  EXPECT_EQ(nlohmann::json::parse(topLines[1])["seed"].get<std::uint64_t>(), 18446744073709551615ull);
}

// Log lines never mix into what a command prints on standard output.
TEST(SimOptions, LogLinesGoToStandardErrorOnly) {
  const sim_test::SimRun startup = RunSim({"startup"});
  ASSERT_EQ(startup.status, 0) << startup.err;
  // A single line is expected, so a log line that strayed here would be noticed even if its text
  // were harmless.
  ASSERT_EQ(Lines(startup.out).size(), 1u) << startup.out;
  // Searching backwards from position 0 can match at the very start alone, which makes this a
  // check of the prefix.
  EXPECT_EQ(startup.out.rfind("Stick Crowns: first scene", 0), 0u) << startup.out;
  EXPECT_NE(startup.err.find("[info]"), std::string::npos) << "start-up logs, to standard error: " << startup.err;

  const sim_test::SimRun battle = RunSim({"battle", "--seed", "3", "--max-seconds", "5", "--player-deck", "Dog,Archer"});
  ASSERT_EQ(battle.status, 0) << battle.err;
  const std::vector<std::string> lines = Lines(battle.out);
  ASSERT_EQ(lines.size(), 1u) << battle.out;
  // Parsing without exceptions lets a stray log line fail this check with the text shown, rather
  // than end the test by a throw.
  EXPECT_FALSE(nlohmann::json::parse(lines[0], nullptr, false).is_discarded()) << lines[0];
}

}  // namespace

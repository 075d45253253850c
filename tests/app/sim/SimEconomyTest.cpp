/*
 * Plays the same mirrored battle with the autopilot's economy rule on and off and compares the
 * gold figures. In both runs the sources must add up to the gold earned by each side, and mines
 * may appear for the player only when the rule is on.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/app/sim/SimProgram.h"

namespace {

using nlohmann::json;
using sim_test::RunSim;

json Battle(const std::string& economy) {
  const sim_test::SimRun run = RunSim({"battle", "--seed", "3", "--player-deck", "Swordsman,Archer,Dog,Miner",
                                       "--mirror", "--autopilot-economy", economy});
  EXPECT_EQ(run.status, 0) << run.err;
  // The whole output is parsed as one value, so a second line would make it discarded and fail the
  // caller's object check.
  return json::parse(run.out, nullptr, false);
}

int Sum(const json& gold, int side) {
  int sum = 0;
  // These five sources must account for everything earned; what was spent or capped is checked
  // separately and stays out of the sum.
  for (const char* source : {"income", "mines", "miners", "bounty", "lucky"}) sum += gold[source][side].get<int>();
  return sum;
}

TEST(SimEconomy, BattleLinesBookGoldBySourceAndTheRuleInvestsOnlyWhenOn) {
  const json on = Battle("on");
  const json off = Battle("off");
  ASSERT_TRUE(on.is_object() && off.is_object());
  for (const json* line : {&on, &off}) {
    for (int side = 0; side < 2; ++side) {
      EXPECT_EQ(Sum((*line)["gold"], side), (*line)["gold_earned"][side].get<int>()) << "every source is booked";
      EXPECT_GE((*line)["capped"][side].get<int>(), 0);
      EXPECT_GE((*line)["gold"]["spent"][side].get<int>(), 0);
    }
    EXPECT_EQ((*line)["mines_built"][1], 0) << "the bot builds no mines";
  }
  EXPECT_GT(on["mines_built"][0].get<int>(), 0);
  EXPECT_GT(on["gold"]["mines"][0].get<int>(), 0) << "a standing mine pays";
  EXPECT_GT(on["gold"]["miners"][0].get<int>(), 0) << "miners deliver";
  // The deck and seed are the same as in the other run, so the rule alone accounts for the mines.
  EXPECT_EQ(off["mines_built"][0], 0);
  EXPECT_EQ(off["gold"]["mines"][0], 0);
}

}  // namespace

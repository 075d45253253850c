/*
 * Plays whole battles through the simulator and checks the JSON line each one prints. Figures
 * given per side hold the player at index 0 and the bot at index 1. One test checks that the
 * counts agree with each other at speeds 1 and 3, the other that a repeated run gives an equal
 * line.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/app/sim/SimProgram.h"

namespace {

using nlohmann::json;

json PlayBattle(const std::string& speed, const std::string& seed) {
  const sim_test::SimRun run =
      sim_test::RunSim({"battle", "--seed", seed, "--map", "Battle Map 2", "--max-seconds", "150", "--speed", speed});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = sim_test::Lines(run.out);
  EXPECT_EQ(lines.size(), 1u) << run.out;
  // Parsing without exceptions turns bad output into a discarded value, and no output gives null;
  // neither is an object, so the caller's assertion reports it.
  return lines.empty() ? json() : json::parse(lines.back(), nullptr, false);
}

TEST(BattleFigures, LuckyBlocksAndStrategyAddUpAtEverySpeed) {
  for (const char* speed : {"1", "3"}) {
    SCOPED_TRACE(speed);
    const json line = PlayBattle(speed, "4");
    ASSERT_TRUE(line.is_object());
    const json& blocks = line.at("lucky_blocks");
    EXPECT_GE(blocks.at("dropped").get<int>(), 3) << "three at the start";
    EXPECT_EQ(blocks.at("opened")[0].get<int>(), 0) << "the player's side never captures";
    const json& effects = blocks.at("effects");
    // The effects are not split by side, yet they can be compared with the bot's openings alone
    // because the player's count was just checked to be 0.
    const int given = effects.at("gold").get<int>() + effects.at("unit").get<int>() +
                      effects.at("explosion").get<int>() + effects.at("buff").get<int>();
    EXPECT_EQ(given, blocks.at("opened")[1].get<int>()) << "each opening gives one effect";
    EXPECT_LE(blocks.at("opened")[1].get<int>(), blocks.at("dropped").get<int>());
    EXPECT_GE(line.at("strategy_switches")[0].get<int>(), 1) << "every battle begins with the switch to defence";
    EXPECT_EQ(line.at("strategy_switches")[1].get<int>(), 0) << "the bot has no strategy toggle";
  }
}

TEST(BattleFigures, TheSameSeedAndSpeedGiveTheSameBattle) {
  json first = PlayBattle("3", "7");
  json second = PlayBattle("3", "7");
  // Wall-clock time differs between runs even when the battle is the same.
  first.erase("real_seconds");
  second.erase("real_seconds");
  EXPECT_EQ(first, second);
}

}  // namespace

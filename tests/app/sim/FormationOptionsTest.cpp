/*
 * Checks where a battle's opening formation comes from and what it costs: the command line, the
 * player's saved deck, or the starter formation when neither is given. The cost is compared with
 * prices written out here, so a change to those prices in the balance sheet must be followed in
 * these constants. Battles are cut to two seconds because the figures checked concern the start.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "game/core/SettingsLoader.h"
#include "game/deck/DeckLoader.h"
#include "tests/app/sim/SimProgram.h"
#include "tests/support/TestWorld.h"

namespace {

using nlohmann::json;
using sim_test::Lines;
using sim_test::RunSim;

json LastLine(const sim_test::SimRun& run) {
  const std::vector<std::string> lines = Lines(run.out);
  // Missing or unreadable output becomes a value that is not an object, which
  // ExpectStartGoldLessFormation reports.
  return lines.empty() ? json() : json::parse(lines.back(), nullptr, false);
}

// Prices of the balance sheet: Swordsman 3, Dog 2, Archer 4.
constexpr int kArcher = 4;
// 12 + 4 + 8 = 24, which leaves 6 of the purse of 30 as start gold.
constexpr int kStarterCost = 4 * 3 + 2 * 2 + 2 * kArcher;  // four swordsmen, two dogs and two archers

// Each side starts with the full purse less what its opening formation cost.
void ExpectStartGoldLessFormation(const json& line) {
  ASSERT_TRUE(line.is_object());
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    EXPECT_GT(line["formation_cost"][side].get<int>(), 0);
    // 30 is the full purse; the refusal test below expects the same number as the budget.
    EXPECT_EQ(line["start_gold"][side].get<int>(), 30 - line["formation_cost"][side].get<int>());
  }
}

TEST(FormationOptions, AChosenFormationSetsThePlayersCostAndBothStartGolds) {
  const sim_test::SimRun run = RunSim({"battle", "--formation", "Swordsman:2,Dog:1", "--max-seconds", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json line = LastLine(run);
  ExpectStartGoldLessFormation(line);
  // Two swordsmen at 3 and a dog at 2 make 8, so the player starts with 22 gold.
  EXPECT_EQ(line["formation_cost"][0].get<int>(), 2 * 3 + 2);
}

TEST(FormationOptions, AFormationDearerThanTheBudgetIsRefused) {
  // Eleven swordsmen cost 33, three more than the budget.
  const sim_test::SimRun run = RunSim({"battle", "--formation", "Swordsman:11"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("more than the budget of 30"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// Without a saved formation the starter one plays; with --data-dir the player's saved one.
TEST(FormationOptions, BattlesPlayTheSavedFormationOfTheDataFolder) {
  const sim_test::SimRun scratch = RunSim({"battle", "--max-seconds", "2"});
  ASSERT_EQ(scratch.status, 0) << scratch.err;
  ExpectStartGoldLessFormation(LastLine(scratch));
  EXPECT_EQ(LastLine(scratch)["formation_cost"][0].get<int>(), kStarterCost);

  testing_support::TempDir folder;
  engine::PreferenceStore::OpenShared(folder.Path() / "prefs.sqlite");
  const game::UnitCardPtr archer = game::SettingsLoader::GetSettings().FindCard("Archer");
  game::DeckLoader::SaveFormationDeck({{archer, {-1.f, 0.f, 0.f}}, {archer, {1.f, 0.f, 0.f}}});
  // The store is closed before the simulator starts, so this process no longer holds the file when
  // the run reads the folder.
  engine::PreferenceStore::CloseShared();
  const sim_test::SimRun saved = RunSim({"battle", "--max-seconds", "2", "--data-dir", folder.Path().string()});
  ASSERT_EQ(saved.status, 0) << saved.err;
  ExpectStartGoldLessFormation(LastLine(saved));
  // Two archers cost 8, unlike the starter's 24, so falling back to the starter formation would
  // show.
  EXPECT_EQ(LastLine(saved)["formation_cost"][0].get<int>(), 2 * kArcher);
}

}  // namespace

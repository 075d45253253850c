#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "game/battle_ui/UiStrategyMode.h"
#include "game/content/BattleRun.h"
#include "game/content/GameContent.h"
#include "game/content/GameSystems.h"
#include "game/content/StrategyAutopilot.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "game/profile/PlayerDataStorageHandler.h"
#include "game/units/Unit.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

using engine::Vec3;

struct Soldier {
  std::string key;
  int level = 0;
  Vec3 at;
};

// The faction's units other than its king, with their card levels and places.
std::vector<Soldier> Soldiers(game::Faction& faction) {
  std::vector<Soldier> soldiers;
  faction.ForEachUnit([&](game::FactionUnit& unit) {
    const auto* u = dynamic_cast<game::Unit*>(&unit);
    if (!u || u->UnitKeyWord() == "King") return;
    soldiers.push_back(
        {u->UnitKeyWord(), u->CardReference() ? u->CardReference()->level : -99, u->UnitTransform().Position()});
  });
  return soldiers;
}

int KingLevel(game::Faction& faction) {
  int level = -99;
  faction.ForEachUnit([&](game::FactionUnit& unit) {
    const auto* u = dynamic_cast<game::Unit*>(&unit);
    if (u && u->UnitKeyWord() == "King" && u->CardReference()) level = u->CardReference()->level;
  });
  return level;
}

game::Faction& FactionAt(std::size_t i) { return *game::SettingsLoader::GetSettings().Factions.at(i); }

class SimulatedBattleTest : public game_tests::GameTest {
 protected:
  // A player of level 3 whose swordsmen are at level 2.
  void LevelledPlayer() {
    Store().SetInt(std::string(game::PlayerDataStorageHandler::CurrentLevelSaveId), 3);
    Store().SetInt("Swordsman_savedAm", 5);
    Store().SetInt("Swordsman_savedLvl", 2);
    Store().Flush();
  }

  static game::BattleRun::Options Options(bool mirror) {
    game::BattleRun::Options options;
    options.seed = 7;
    options.map = "Battle Map 2";
    options.mirror = mirror;
    options.maxSeconds = 65.f;  // past the first timed drop of lucky blocks
    // Lopsided from left to right, so a reflection would not pass for a half turn.
    options.formation = {{"Swordsman", 2}, {"Archer", 1}, {"Dog", 1}};
    return options;
  }
};

// Both sides of a mirror field the same army: the same cards (so the same
// levels), the same level, the same formation turned onto the far side, and
// neither gets a bonus of its own.
TEST_F(SimulatedBattleTest, AMirrorGivesTheBotThePlayersArmyAndNeitherSideABonus) {
  LevelledPlayer();
  game::BattleRun mirror(engine, Options(true));
  ASSERT_TRUE(mirror.Setup());
  game::Faction& player = FactionAt(0);
  game::Faction& bot = FactionAt(1);
  EXPECT_EQ(player.Level, 3);
  EXPECT_EQ(bot.Level, player.Level);
  EXPECT_EQ(KingLevel(bot), KingLevel(player));
  EXPECT_EQ(bot.deck, player.deck) << "the very same cards, levels and all";

  const std::vector<Soldier> mine = Soldiers(player);
  const std::vector<Soldier> theirs = Soldiers(bot);
  ASSERT_EQ(mine.size(), 4u);
  ASSERT_EQ(theirs.size(), mine.size());
  for (const Soldier& s : mine) {
    SCOPED_TRACE(s.key);
    if (s.key == "Swordsman") {
      EXPECT_EQ(s.level, 2);
    }
    bool turned = false;
    for (const Soldier& t : theirs) {
      turned = turned || (t.key == s.key && t.level == s.level && std::abs(t.at.x + s.at.x) < 0.05f &&
                          std::abs(t.at.z + s.at.z) < 0.05f);
    }
    EXPECT_TRUE(turned) << "the bot's unit stands where a half turn of the field puts the player's";
  }

  const game::BattleRun::Result result = mirror.Run();
  EXPECT_EQ(result.formationCost[0], result.formationCost[1]);
  EXPECT_EQ(result.startGold[0], result.startGold[1]);
  EXPECT_EQ(result.luckyBlocks.dropped, 0) << "only the bot could open them";
  EXPECT_EQ(result.strategySwitches[0], 0) << "the player's army attacks throughout, as the bot's does";
}

// The same battle outside a mirror: the bot keeps its own preset and the blocks drop.
TEST_F(SimulatedBattleTest, OutsideAMirrorTheBotPlaysItsPresetAndLuckyBlocksDrop) {
  game::BattleRun battle(engine, Options(false));
  ASSERT_TRUE(battle.Setup());
  const game::DeckPresetPtr& preset = game::SettingsLoader::GetSettings().AI.BotDeckPreset;
  ASSERT_TRUE(preset);
  std::size_t presetUnits = 0;
  for (const auto& entry : preset->Data()) presetUnits += entry.positions.size();
  EXPECT_EQ(Soldiers(FactionAt(1)).size(), presetUnits);
  EXPECT_NE(FactionAt(1).deck, FactionAt(0).deck);
  EXPECT_GT(battle.Run().luckyBlocks.dropped, 0);
}

class PreStartTapTest : public game_tests::GameTest {
 protected:
  PreStartTapTest() {
    engine::Screen::SetDisplayResolution(1280, 720);
    engine::Screen::SetResolution(1280, 720, false);
    game::RegisterGameContent();
    game::GameSystems::Install(engine);
    game::EnsureBalanceTable();
    game::ApplicationEnterPoint::DisableTutorial();
  }
};

// An attack ordered while the camera still glides in only aims the army: it
// leaves with the bot's when the match starts, not before.
TEST_F(PreStartTapTest, AnAttackTappedBeforeTheStartWaitsForIt) {
  engine.LoadSceneAsync("Battle Map 1");
  Step(2);
  const game::GameState* match = game::SettingsLoader::GetSettings().gameState.Get();
  ASSERT_NE(match, nullptr);
  engine::GameObject* hud = engine.ActiveScene().Find("Battle HUD");
  auto* toggle = hud ? hud->GetComponentInChildren<game::UiStrategyMode>() : nullptr;
  ASSERT_NE(toggle, nullptr);
  const std::vector<Soldier> before = Soldiers(FactionAt(0));
  ASSERT_FALSE(before.empty());
  toggle->ChangeMode();
  StepSeconds(1.5f);
  ASSERT_EQ(match->Current(), game::GameState::States::PreGame) << "the test needs the start still ahead";
  EXPECT_TRUE(toggle->BattleMode());
  const std::vector<Soldier> waiting = Soldiers(FactionAt(0));
  ASSERT_EQ(waiting.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_LT((waiting[i].at - before[i].at).Length(), 0.05f) << waiting[i].key << " left before the start";
  }
  for (int i = 0; i < 600 && match->Current() == game::GameState::States::PreGame; ++i) Step();
  ASSERT_EQ(match->Current(), game::GameState::States::Game);
  StepSeconds(2.f);
  float moved = 0.f;
  const std::vector<Soldier> marching = Soldiers(FactionAt(0));
  for (std::size_t i = 0; i < std::min(before.size(), marching.size()); ++i)
    moved = std::max(moved, (marching[i].at - before[i].at).Length());
  EXPECT_GT(moved, 1.f) << "once the match runs the attack order holds";
}

// The simulated player's hand on the toggle: hold until clearly ahead, and
// turn back only when clearly behind, so small swings never pull the army out
// of a fight it has begun.
TEST(StrategyAutopilotRule, HoldsUntilAheadAndFallsBackOnlyWhenWellBehind) {
  struct Case {
    bool defending;
    int own, enemy;
    bool defend;
  };
  const Case cases[] = {
      {true, 10, 10, true},   {true, 13, 10, true},   {true, 14, 10, false}, {true, 3, 9, true},
      {false, 10, 10, false}, {false, 10, 15, false}, {false, 10, 16, true}, {false, 20, 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::StrategyAutopilot::ShouldDefend(c.defending, c.own, c.enemy, 4, 6), c.defend)
        << (c.defending ? "defending" : "attacking") << " with " << c.own << " against " << c.enemy;
  }
}

}  // namespace

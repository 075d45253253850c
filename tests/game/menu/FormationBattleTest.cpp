/*
 * Loads a battle map and checks that the saved player formation and the bot's preset are turned
 * into standing units and paid for from each side's starting gold. Formations are stored relative
 * to a root, so each expected place is the root's position plus the stored offset, with depth
 * negated for the bot. The save has to be written before the map loads, because the map reads it
 * while setting up. Faction 0 is the player and faction 1 the bot.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Screen.h"
#include "game/content/GameContent.h"
#include "game/content/GameSystems.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/core/SettingsLoader.h"
#include "game/deck/DeckComparer.h"
#include "game/deck/DeckLoader.h"
#include "game/match/Faction.h"
#include "game/menu/FormationArea.h"
#include "game/menu/FormationBuildSpawner.h"
#include "game/units/Unit.h"
#include "tests/support/ContentSceneTest.h"

namespace {

using engine::Vec3;

// A battle map sets itself up with both opening formations standing.
class FormationBattleTest : public testing_support::ContentSceneTest {
 protected:
  // This overload hides the base class's Load, so the base one must be called by its qualified
  // name.
  void Load() { ContentSceneTest::Load("Battle Map 1"); }
  static game::Faction& FactionAt(std::size_t i) { return *game::SettingsLoader::GetSettings().Factions.at(i); }
  static game::FormationBuildSpawner& Spawner() {
    return *dynamic_cast<game::FormationBuildSpawner*>(game::SettingsLoader::GetSettings().Global.FormationBuildSpawner.Get());
  }
  // Where the faction's units other than its king stand.
  static std::vector<Vec3> SoldierPositions(game::Faction& faction) {
    std::vector<Vec3> at;
    faction.ForEachUnit([&](game::FactionUnit& unit) {
      const auto* u = dynamic_cast<game::Unit*>(&unit);
      // Faction members that are not of the Unit type are passed over along with the king, so the
      // counts cover formation soldiers.
      if (u && u->UnitKeyWord() != "King") at.push_back(u->UnitTransform().Position());
    });
    return at;
  }
  // Heights are flattened to zero before measuring, so uneven ground does not matter; a distance
  // under 0.05 on the ground plane counts as standing there.
  static bool StandsNear(const std::vector<Vec3>& positions, Vec3 expected) {
    for (const Vec3& p : positions) {
      if ((Vec3{p.x, 0.f, p.z} - Vec3{expected.x, 0.f, expected.z}).Length() < 0.05f) return true;
    }
    return false;
  }
};

TEST_F(FormationBattleTest, BothFormationsStandAndEachSideStartsWithThirtyLessItsCost) {
  const game::UnitCardPtr sword = game::SettingsLoader::GetSettings().FindCard("Swordsman");
  const game::UnitCardPtr archer = game::SettingsLoader::GetSettings().FindCard("Archer");
  game::DeckLoader::SaveFormationDeck({{sword, {-1.f, 0.f, 1.5f}}, {archer, {2.f, 0.f, -1.f}}});
  Load();
  game::Faction& player = FactionAt(0);
  game::Faction& bot = FactionAt(1);
  // The root is read after loading, when the map's own root is in place.
  const Vec3 playerRoot = Spawner().PlayerUnitsRoot()->Position();
  const std::vector<Vec3> mine = SoldierPositions(player);
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_TRUE(StandsNear(mine, playerRoot + Vec3{-1.f, 0.f, 1.5f}));
  EXPECT_TRUE(StandsNear(mine, playerRoot + Vec3{2.f, 0.f, -1.f}));
  EXPECT_EQ(player.StartGold, 30 - sword->Cost() - archer->Cost());

  // The bot's preset, mirrored in depth: it faces the other way.
  const game::DeckPresetPtr& preset = game::SettingsLoader::GetSettings().AI.BotDeckPreset;
  ASSERT_TRUE(preset);
  const Vec3 botRoot = Spawner().BotUnitsRoot()->Position();
  const std::vector<Vec3> theirs = SoldierPositions(bot);
  int cost = 0;
  std::size_t count = 0;
  for (const auto& entry : preset->Data()) {
    // A preset entry lists one card with several positions, and the card is paid for at each of
    // them: three positions add its cost three times.
    for (const Vec3& p : entry.positions) {
      // An offset of (1, 0, 2) in the preset is expected at the bot root plus (1, 0, -2).
      EXPECT_TRUE(StandsNear(theirs, botRoot + Vec3{p.x, p.y, -p.z})) << entry.card->unitNameKey;
      cost += entry.card->Cost();
      ++count;
    }
  }
  // Equal counts rule out extra soldiers, which the position checks alone would not notice.
  EXPECT_EQ(theirs.size(), count);
  EXPECT_EQ(bot.StartGold, 30 - cost);
  EXPECT_EQ(Spawner().FormationCost(1), cost);
  StepSeconds(0.5f);
  EXPECT_EQ(player.CurrentGold(), player.StartGold) << "the purse starts at the lowered gold";
}

// A saved unit off the formation ground (a damaged or hand-edited save) stands at its edge, logged.
TEST_F(FormationBattleTest, ASavedUnitOffTheFormationGroundIsBroughtBackToItsEdge) {
  const game::UnitCardPtr dog = game::SettingsLoader::GetSettings().FindCard("Dog");
  // Both coordinates lie outside the ground: 50 is pulled in to the half width and -40 to the back
  // edge, so the unit ends in a corner.
  game::DeckLoader::SaveFormationDeck({{dog, {50.f, 0.f, -40.f}}});
  testing_support::LogCapture log;
  Load();
  EXPECT_TRUE(log.Contains("stands off the formation ground"));
  const Vec3 root = Spawner().PlayerUnitsRoot()->Position();
  const std::vector<Vec3> mine = SoldierPositions(FactionAt(0));
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_TRUE(StandsNear(mine, root + Vec3{game::FormationArea::HalfWidth, 0.f, game::FormationArea::Back}));
  // The correction applies to the standing unit, so the stored x is still 50 after the load.
  EXPECT_EQ(game::DeckLoader::GetFormationDeck().at(0).LocalPosition.x, 50.f) << "the save itself is left alone";
}

}  // namespace

/*
 * Checks how the level roulette fills its strip of tiles: the level stored as last played is left
 * out unless it is the only one, and the remaining ones take turns. Creator sets up a roulette
 * with three levels, CreateObjects builds the tiles, and Scenes reads back the scene each tile
 * stands for. The stored last level has to be set before the tiles are built. The final test
 * checks the same exclusion on the menu's own choice of scene, without tiles.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/content/MainMenuScene.h"
#include "game/profile/LevelPick.h"
#include "game/profile/LevelPickCreator.h"
#include "game/profile/LevelPickingWindow.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

using game::LevelConfiguration;

class LevelRouletteTest : public game_tests::GameTest {
 protected:
  // Each call makes a separate roulette object. The template's function has to add a LevelPick to
  // every tile, because Scenes reads the scene name from that component. The second string of a
  // level entry is its scene name.
  game::LevelPickCreator& Creator() {
    engine::GameObject& object = Create("Roulette");
    engine::RectTransform::Require(object);
    auto& creator = object.AddComponent<game::LevelPickCreator>();
    creator.tileTemplate = {"Tile", [](engine::GameObject& tile) {
                              engine::RectTransform::Require(tile);
                              tile.AddComponent<game::LevelPick>();
                            }};
    creator.levelConfigs = {{"A.png", "A"}, {"B.png", "B"}, {"C.png", "C"}};
    return creator;
  }
  static std::vector<std::string> Scenes(const std::vector<engine::GameObject*>& tiles) {
    std::vector<std::string> scenes;
    for (engine::GameObject* tile : tiles) scenes.push_back(tile->GetComponent<game::LevelPick>()->level.sceneName);
    return scenes;
  }
};

// With B left out, A and C remain and no two neighbouring tiles may match. One seed shows only one
// start, so the first tiles of twelve fixed seeds are collected to see both.
TEST_F(LevelRouletteTest, TheLastLevelIsLeftOutAndTheOthersAlternateFromARandomStart) {
  Store().SetString(game::LevelPickingWindow::LastLevelSave, "B");
  std::set<std::string> firsts;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    engine::Random::Seed(seed);
    game::LevelPickCreator& creator = Creator();
    const std::vector<std::string> scenes = Scenes(creator.CreateObjects());
    // The size is asserted first because the next line reads element 0; 25 is the amount when a
    // test does not set one.
    ASSERT_EQ(scenes.size(), 25u);
    firsts.insert(scenes[0]);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      ASSERT_NE(scenes[i], "B") << "seed " << seed << " tile " << i;
      if (i > 0) {
        ASSERT_NE(scenes[i], scenes[i - 1]) << "seed " << seed << " tile " << i << ": A and C alternate";
      }
    }
  }
  EXPECT_EQ(firsts, (std::set<std::string>{"A", "C"})) << "either may come first";
}

TEST_F(LevelRouletteTest, ANewRouletteReplacesTheOldTilesAndTheOnlyLevelLeftIsStillOffered) {
  game::LevelPickCreator& creator = Creator();
  creator.amount = 4;
  const std::vector<engine::GameObject*> first = creator.CreateObjects();
  const std::vector<engine::GameObject*> second = creator.CreateObjects();
  ASSERT_EQ(second.size(), 4u);
  // The old pointers are only asked whether their objects are destroyed. The creator's own list
  // must hold the 4 new levels, not 8.
  for (engine::GameObject* tile : first) EXPECT_TRUE(tile->IsDestroyed());
  EXPECT_EQ(creator.levels.size(), 4u);

  creator.levelConfigs = {{"A.png", "A"}};
  Store().SetString(game::LevelPickingWindow::LastLevelSave, "A");
  EXPECT_EQ(Scenes(creator.CreateObjects()), (std::vector<std::string>(4, "A")))
      << "one level, played last: the roulette still lands on it";
  // Without any level there is nothing to offer, and the result is an empty list whatever the
  // amount.
  creator.levelConfigs.clear();
  EXPECT_TRUE(creator.CreateObjects().empty());
}

TEST_F(LevelRouletteTest, AHeadlessPlayerGetsARouletteLevelNeverTheLastOne) {
  Store().SetString(game::LevelPickingWindow::LastLevelSave, "Battle Map 1");
  std::set<std::string> picked;
  // Forty draws give both remaining scenes ample chance to appear. The comparison fails if one
  // never comes up or if the last played one does.
  for (int i = 0; i < 40; ++i) picked.insert(game::MainMenuScene::NextBattleScene());
  EXPECT_EQ(picked, (std::set<std::string>{"Battle Map 2", "Battle Map 3"}));
}

}  // namespace

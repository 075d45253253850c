/*
 * Checks that the units of both decks are prepared as pooled, inactive copies. Each test fills the
 * decks through the fixture, builds the pools from the factions in the settings, and looks a pool
 * up again by its card's template path. A pool is an ordinary object in the scene named after its
 * card, with the copies as children, so its life ends with that object.
 */
#include <gtest/gtest.h>

#include "engine/pool/ObjectPool.h"
#include "game/core/CachedResourcesLoader.h"
#include "game/core/SettingsLoader.h"
#include "game/match/PoolInitializer.h"
#include "tests/support/UnitFixture.h"

namespace {

using game::PoolInitializer;
using testing_support::LogCapture;

class PoolInitializerTest : public testing_support::UnitFixture {
 protected:
  // Counts by each child's own flag, so a copy left switched on under an inactive parent would
  // still be counted.
  static std::size_t ActiveChildren(const engine::ObjectPool& pool) {
    std::size_t active = 0;
    const engine::Transform& t = pool.GetGameObject().GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) active += t.Child(i).GetGameObject().ActiveSelf() ? 1 : 0;
    return active;
  }
};

TEST_F(PoolInitializerTest, OnePoolPerCardWithTenInactiveCopiesPerOccurrenceInTheDecks) {
  game::UnitCardPtr swordsman = Card("Swordsman");
  game::UnitCardPtr archer = Card("Archer");
  game::UnitCardPtr dog = Card("Dog");
  // Swordsman occurs twice here and once in the enemy deck, so one shared pool gets 3 x 10 = 30
  // copies; Archer and Dog occur once and get 10.
  Player().deck = {swordsman, archer, swordsman};
  Enemy().deck = {dog, swordsman};

  PoolInitializer::CreateUnitsPool(game::SettingsLoader::GetSettings().Factions);

  struct Expected {
    game::UnitCardPtr card;
    std::size_t copies;
  };
  for (const Expected& e : {Expected{swordsman, 30}, Expected{archer, 10}, Expected{dog, 10}}) {
    SCOPED_TRACE(e.card->name);
    engine::ObjectPool* pool = PoolInitializer::FindPool(e.card->UnitTemplatePath());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetGameObject().Name(), e.card->name);
    EXPECT_EQ(pool->TotalCount(), e.copies);
    EXPECT_EQ(pool->FreeCount(), e.copies);
    EXPECT_EQ(ActiveChildren(*pool), 0u);
    // The scene is searched by card name and the child count compared with the full number: copies
    // split over two pools of the same name would fall short.
    EXPECT_EQ(engine.ActiveScene().Find(e.card->name)->GetTransform().ChildCount(), e.copies)
        << "exactly one pool object for the card";
  }
}

TEST_F(PoolInitializerTest, TemplatesAreReadOnceThroughTheSceneCache) {
  Player().deck = {Card("Swordsman"), Card("Swordsman")};
  Enemy().deck = {Card("Swordsman")};
  auto* cache = game::CachedResourcesLoader::Instance();
  ASSERT_NE(cache, nullptr);
  // Only the difference is compared, since the cache may have loaded other things before. Three
  // occurrences of the card over two decks must cost one load.
  const int before = cache->LoadCount();
  PoolInitializer::CreateUnitsPool(game::SettingsLoader::GetSettings().Factions);
  EXPECT_EQ(cache->LoadCount() - before, 1);
}

TEST_F(PoolInitializerTest, ACardWithoutTemplateIsLoggedAndTheOthersStillFill) {
  // A card made by hand whose template path leads to nothing. It stands before Dog in the deck, so
  // a fill that stopped at the first failure would leave Dog without a pool.
  auto ghost = std::make_shared<game::UnitCard>();
  ghost->name = "Ghost";
  ghost->unitNameKey = "Ghost";
  Player().deck = {ghost, Card("Dog")};
  LogCapture log;
  PoolInitializer::CreateUnitsPool(game::SettingsLoader::GetSettings().Factions);
  EXPECT_TRUE(log.Contains("Unit template 'SpriteUnits/Ghost Sprite' of card 'Ghost' does not exist"));
  engine::ObjectPool* dogs = PoolInitializer::FindPool(Card("Dog")->UnitTemplatePath());
  ASSERT_NE(dogs, nullptr);
  EXPECT_EQ(dogs->TotalCount(), 10u);
}

TEST_F(PoolInitializerTest, PoolsGoWithTheirScene) {
  Player().deck = {Card("Dog")};
  PoolInitializer::CreateUnitsPool(game::SettingsLoader::GetSettings().Factions);
  ASSERT_NE(PoolInitializer::FindPool(Card("Dog")->UnitTemplatePath()), nullptr);
  engine::GameObject::Destroy(*engine.ActiveScene().Find("Dog"));
  // The step lets the destruction be carried out before the lookup, which then has to give null
  // and not a pointer to the old pool.
  Step();
  EXPECT_EQ(PoolInitializer::FindPool(Card("Dog")->UnitTemplatePath()), nullptr);
}

}  // namespace

/*
 * Tests the lucky block from its drop to its opening, along with its spawner and two of its
 * effects. The capture tests let a real block fall and land, move units in and out of its circle,
 * and read the capturing faction and the fill as time passes; a full capture takes about two
 * seconds. The spawner tests count drops over time and over forbidden ground. The effect tests
 * call the component directly, with no block involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/content/LuckyBlockContent.h"
#include "game/effects/Lb_ExplosionEffect.h"
#include "game/effects/Lb_ManaGiving.h"
#include "game/effects/LuckyBehaviour.h"
#include "game/effects/LuckyBlock.h"
#include "game/effects/LuckyBlockSpawn.h"
#include "game/units/UnitHealth.h"
#include "tests/support/UnitFixture.h"

namespace {

using game::LuckyBehaviour;

constexpr engine::Vec3 kBlockSpot{0.f, 0.f, 0.f};
// About 17 units from the origin, well outside the circle of radius 3 and the blast range used
// below.
constexpr engine::Vec3 kFarAway{12.f, 0.f, 12.f};

// One lucky block dropped onto the fixture's field at the origin; units are
// put into and out of its circle (radius 3) by hand.
class LuckyBlockTest : public testing_support::UnitFixture {
 protected:
  // Starts three units up and steps until the block has landed. The limit of 300 frames keeps a
  // block that never lands from hanging the run; the expectation then reports it. The returned
  // reference is good only until the opened block is removed.
  LuckyBehaviour& DropBlock() {
    auto block = engine::Resources::LoadTemplate(game::LuckyBlockTemplatePath);
    engine::GameObject& root = engine::GameObject::Instantiate(*block, kBlockSpot + engine::Vec3{0.f, 3.f, 0.f},
                                                               engine::Quat::Identity(), nullptr);
    LuckyBehaviour* behaviour = root.GetComponentInChildren<LuckyBehaviour>();
    for (int frame = 0; frame < 300 && !behaviour->HasLanded(); ++frame) Step();
    EXPECT_TRUE(behaviour->HasLanded());
    return *behaviour;
  }
  game::Unit& Standing(game::Faction& faction, engine::Vec3 at) {
    game::Unit* unit = Spawn("Swordsman", faction, at);
    EXPECT_NE(unit, nullptr);
    return *unit;
  }
  static void MoveTo(game::Unit& unit, engine::Vec3 at) { unit.UnitTransform().SetPosition(at); }
};

TEST_F(LuckyBlockTest, InterruptedCaptureStartsAgainFromZero) {
  LuckyBehaviour& block = DropBlock();
  game::Unit& bot = Standing(Enemy(), kFarAway);
  Step();
  MoveTo(bot, kBlockSpot + engine::Vec3{1.f, 0.f, 0.f});
  StepSeconds(1.5f);
  EXPECT_EQ(block.CurrentFaction(), &Enemy());
  // 1.5 s of a two-second capture is a fill of 0.75; the tolerance allows for the frames around
  // entering the circle.
  EXPECT_NEAR(block.Fill(), 0.75f, 0.05f);
  MoveTo(bot, kFarAway);
  StepSeconds(0.2f);
  EXPECT_EQ(block.CurrentFaction(), nullptr);
  EXPECT_FLOAT_EQ(block.Fill(), 0.f);
  MoveTo(bot, kBlockSpot);
  StepSeconds(1.f);
  EXPECT_FALSE(block.IsOpened()) << "1.5 s before and 1 s now do not add up";
  EXPECT_NEAR(block.Fill(), 0.5f, 0.05f);
  // One second plus 1.1 s passes the two seconds in a single unbroken stay.
  StepSeconds(1.1f);
  EXPECT_TRUE(block.IsOpened());
}

TEST_F(LuckyBlockTest, CaptureHoldsWhileOneOfTheCapturersStaysInTheCircle) {
  LuckyBehaviour& block = DropBlock();
  game::Unit& first = Standing(Enemy(), kBlockSpot + engine::Vec3{1.f, 0.f, 0.f});
  StepSeconds(0.3f);
  game::Unit& second = Standing(Enemy(), kBlockSpot + engine::Vec3{-1.f, 0.f, 0.f});
  StepSeconds(0.5f);
  MoveTo(first, kFarAway);
  StepSeconds(0.5f);
  EXPECT_EQ(block.CurrentFaction(), &Enemy()) << "the second unit still stands in the circle";
  // The capture has run for 1.3 s, a fill of about 0.65. Restarting when the first unit left would
  // give about 0.25, and counting from the second unit's arrival about 0.5, so the bound of 0.55
  // rules out both.
  EXPECT_GT(block.Fill(), 0.55f);
  StepSeconds(0.8f);
  EXPECT_TRUE(block.IsOpened());
  (void)second;
}

TEST_F(LuckyBlockTest, PlayersUnitsNeverCaptureNorStopTheBotFromCapturing) {
  LuckyBehaviour& block = DropBlock();
  Standing(Player(), kBlockSpot + engine::Vec3{0.5f, 0.f, 0.f});
  // Longer than a full capture takes, so a player's unit that counted would have opened the block
  // by now. It stays in the circle while the enemy captures.
  StepSeconds(3.f);
  EXPECT_EQ(block.CurrentFaction(), nullptr);
  EXPECT_FLOAT_EQ(block.Fill(), 0.f);
  EXPECT_FALSE(block.IsOpened());
  Standing(Enemy(), kBlockSpot + engine::Vec3{-0.5f, 0.f, 0.f});
  StepSeconds(2.2f);
  EXPECT_TRUE(block.IsOpened()) << "a block is the player's to deny only by killing the capturer";
}

TEST_F(LuckyBlockTest, OpenedBlockReportsItsEffectAndGoesAway) {
  engine::GameObject& spawnerObject = Create("Spawner");
  auto& spawner = spawnerObject.AddComponent<game::LuckyBlockSpawn>();
  // No drops at the start, so the one report counted below comes from the block dropped by hand.
  spawner.startSpawnAmount = 0;
  std::vector<std::string> kinds;
  auto connection = spawner.BlockOpened.Connect([&](game::Faction& faction, const char* kind) {
    EXPECT_EQ(&faction, &Enemy());
    // The kind may be null; it is recorded as "none", which the check of the four known kinds then
    // rejects.
    kinds.emplace_back(kind ? kind : "none");
  });
  LuckyBehaviour& block = DropBlock();
  // The block was not dropped by this spawner, so the link for its report is set by hand, before a
  // capturer arrives.
  block.spawner = spawner;
  // The behaviour sits on a child, so the parent is the block's root. It is fetched now, since the
  // block may not be touched once it has been removed.
  engine::Ref<engine::GameObject> root = block.GetTransform().Parent()->GetGameObject();
  Standing(Enemy(), kBlockSpot);
  StepSeconds(2.2f);
  ASSERT_EQ(kinds.size(), 1u);
  EXPECT_TRUE(kinds[0] == "gold" || kinds[0] == "unit" || kinds[0] == "explosion" || kinds[0] == "buff") << kinds[0];
  StepSeconds(2.2f);
  EXPECT_FALSE(root) << "removed destroyDelay after opening";
}

TEST_F(LuckyBlockTest, SpawnerDropsThreeAtStartThenAfterSixtyThenEveryThirtySeconds) {
  engine::GameObject& object = Create("Spawner");
  object.GetTransform().SetPosition({0.f, 6.f, 0.f});
  auto& area = object.AddComponent<engine::BoxCollider>(engine::Vec3{10.f, 0.f, 10.f});
  area.SetEnabled(false);
  auto& spawner = object.AddComponent<game::LuckyBlockSpawn>();
  // A bare object is enough, as only the number of drops is checked.
  engine::Resources::RegisterTemplate("Tests/Bare Block", [](engine::GameObject& root) { root.SetName("Block"); });
  spawner.luckyBlock = engine::Resources::LoadTemplate("Tests/Bare Block");
  spawner.spawnArea = area;
  spawner.spawnAreaStart = area;
  Step();
  EXPECT_EQ(spawner.Dropped(), 3);
  const struct {
    float untilSeconds;
    int dropped;
  } timeline[] = {{59.8f, 3}, {60.2f, 4}, {89.8f, 4}, {90.2f, 5}, {120.2f, 6}};
  float now = 0.f;
  for (const auto& t : timeline) {
    // The table holds absolute times, so only the difference is stepped: from 59.8 to 60.2 that is
    // 0.4 s.
    StepSeconds(t.untilSeconds - now, 0.05f);
    now = t.untilSeconds;
    EXPECT_EQ(spawner.Dropped(), t.dropped) << t.untilSeconds;
  }
}

TEST_F(LuckyBlockTest, SpawnerNeverPlacesABlockAboveWhatItMayNot) {
  engine::GameObject& wall = Create("Wall");
  wall.SetLayer(9);
  // The wall is 40 by 40 and the area 10 by 10 around the same centre, so wherever a try lands in
  // the area, the wall is below it.
  wall.AddComponent<engine::BoxCollider>(engine::Vec3{40.f, 2.f, 40.f});
  engine::GameObject& object = Create("Spawner");
  object.GetTransform().SetPosition({0.f, 6.f, 0.f});
  auto& area = object.AddComponent<engine::BoxCollider>(engine::Vec3{10.f, 0.f, 10.f});
  area.SetEnabled(false);
  auto& spawner = object.AddComponent<game::LuckyBlockSpawn>();
  spawner.luckyBlock = engine::Resources::LoadTemplate(game::LuckyBlockTemplatePath);
  spawner.startSpawnAmount = 0;
  spawner.whereCantPlaceLuckyBlock = engine::LayerMask{1} << 9;
  Step();
  EXPECT_EQ(spawner.Spawn(area), nullptr) << "15 tries over the wall, then no block";
  EXPECT_EQ(spawner.Dropped(), 0);
}

TEST_F(LuckyBlockTest, GoldIsDrawnFromMinToBelowMax) {
  engine::GameObject& object = Create("Gold");
  auto& gold = object.AddComponent<game::Lb_ManaGiving>();
  gold.min = 5;
  gold.max = 10;
  // Eleven counters cover the amounts 0 to 10, so both the excluded maximum and the values under
  // the minimum can be seen to stay at zero.
  std::vector<int> seen(11, 0);
  for (int i = 0; i < 400; ++i) ++seen[static_cast<std::size_t>(gold.DrawAmount())];
  for (int amount = 0; amount <= 10; ++amount) {
    EXPECT_EQ(seen[static_cast<std::size_t>(amount)] > 0, amount >= 5 && amount <= 9) << amount;
  }
  gold.min = 10;
  gold.max = 4;
  // Drawing with reversed bounds exchanges the fields themselves, so the draw has to come before
  // min is read: 10 and 4 become 4 and 10.
  EXPECT_GE(gold.DrawAmount(), 4) << "swapped for good";
  EXPECT_EQ(gold.min, 4);
}

TEST_F(LuckyBlockTest, ExplosionHitsTheCapturersOwnUnitsToo) {
  game::Unit& own = Standing(Enemy(), {1.f, 0.f, 0.f});
  game::Unit& other = Standing(Player(), {-1.f, 0.f, 0.f});
  game::Unit& far = Standing(Player(), kFarAway);
  Step();
  engine::GameObject& object = Create("Explosion");
  auto& blast = object.AddComponent<game::Lb_ExplosionEffect>();
  // The mask takes in both factions' layers, and the faction passed to Perform does not shield its
  // own units.
  blast.attackable = (engine::LayerMask{1} << kPlayerLayer) | (engine::LayerMask{1} << kEnemyLayer);
  blast.range = 3.f;
  blast.damage = 10.f;
  const float before[] = {own.Health()->CurrentHealth(), other.Health()->CurrentHealth(),
                          far.Health()->CurrentHealth()};
  // No step follows, so the damage has to land within this call.
  blast.Perform(Enemy());
  EXPECT_FLOAT_EQ(own.Health()->CurrentHealth(), before[0] - 10.f);
  EXPECT_FLOAT_EQ(other.Health()->CurrentHealth(), before[1] - 10.f);
  EXPECT_FLOAT_EQ(far.Health()->CurrentHealth(), before[2]);
}

}  // namespace

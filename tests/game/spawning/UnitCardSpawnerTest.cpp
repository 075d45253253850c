/*
 * Tests how a unit card becomes a unit on the field: the order of the spawn steps, where the unit
 * stands and faces, debug spawn counts, failed spawns and reuse of pooled bodies. The probes write
 * to one shared log, so the spawn order is checked by comparing that log with a list of lines.
 * Tests that need prepared bodies set the deck and call FillPools before they look up a pool by
 * template path. Failed spawns are checked through the return value, the captured log and what is
 * left behind in the faction and the pool.
 */
#include <gtest/gtest.h>

#include "engine/pool/ObjectPool.h"
#include "game/match/PoolInitializer.h"
#include "game/spawning/UnitCardSpawner.h"
#include "game/units/BaseColorSideFormer.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitSideFormer.h"
#include "tests/game/match/MatchTestSupport.h"
#include "tests/game/units/UnitTestSupport.h"

namespace {

using game::UnitCardSpawner;
using testing_support::LogCapture;
using unit_tests::Log;

// Records the side it is put on, with what the unit knows at that moment.
struct RecordingColors : game::BaseColorSideFormer {
  engine::Ref<game::Unit> unit;
  // Reads the key word and layer at the moment of the call, so a spawner that set the side before
  // writing either would log different text. An unset unit logs "?" and -1 instead of crashing.
  void SetColorSide(int factionIndex) override {
    game::Unit* u = unit.Get();
    Log().push_back("side " + std::to_string(factionIndex) + " key=" + (u ? u->UnitKeyWord() : "?") +
                    " layer=" + std::to_string(u ? u->GetGameObject().Layer() : -1));
  }
};

class UnitCardSpawnerTest : public unit_tests::ProbeFixture {
 protected:
  // Probe units whose side former reports to the log, and whose template key
  // word is blank so the spawner's own write can be seen.
  game::Unit* SpawnProbe(game::Faction& faction, engine::Vec3 pos) {
    return UnitCardSpawner::SpawnReturn(probe, faction, pos);
  }
  // Must run on a body before it is spawned, since it replaces the side former's colour target and
  // blanks the key word that the spawn is expected to fill in.
  void RecordSides(engine::GameObject& instance) {
    auto* unit = instance.GetComponentInChildren<game::Unit>(true);
    auto& colors = unit->Model()->GetGameObject().AddComponent<RecordingColors>();
    colors.unit = *unit;
    unit->SideFormer()->colorSideFormer = colors;
    unit->SetUnitKeyWord("");
    // Looks the unit up in its faction while the event is being raised, which shows whether
    // registration has already happened by then. The unit pointer is captured by value because it
    // is a local of this function.
    connections.push_back(unit->OnUnitSpawned.Connect([&, unit] {
      game::Faction* f = unit->GetFaction();
      Log().push_back(std::string("OnUnitSpawned registered=") +
                      (f->GetUnitByTransform(unit->UnitTransform()) ? "yes" : "no"));
    }));
  }
  // Held by the fixture so the connections outlive RecordSides and still exist when the test
  // spawns.
  std::vector<engine::EventConnection> connections;
};

TEST_F(UnitCardSpawnerTest, SpawnRunsItsStepsInOrder) {
  Player().deck = {probe};
  FillPools();
  engine::ObjectPool* pool = game::PoolInitializer::FindPool(probe->UnitTemplatePath());
  ASSERT_NE(pool, nullptr);
  // Every preloaded body is prepared, because the test does not choose which one the pool hands
  // out.
  for (std::size_t i = 0; i < pool->GetGameObject().GetTransform().ChildCount(); ++i) {
    RecordSides(pool->GetGameObject().GetTransform().Child(i).GetGameObject());
  }
  // Logs the pool's use count as it stands when the event fires. The expected 0 means the
  // faction's event comes before a body is taken from the pool.
  auto spawned = Player().UnitSpawned.Connect(
      [&] { Log().push_back("UnitSpawned in use=" + std::to_string(pool->InUseCount())); });
  std::vector<std::string> registry;
  auto& setter = Create("Target Points").AddComponent<match_tests::RecordingTargetPointSetter>();
  setter.log = &Log();
  Player().TargetPointSetter = setter;

  game::Unit* unit = SpawnProbe(Player(), {1.f, 0.f, 2.f});

  ASSERT_NE(unit, nullptr);
  // The order matters as much as the content. Key word and layer are in place before the side is
  // set, initialisation and OnUnitSpawned both run while the unit is still unregistered, and the
  // target setter comes last in the log.
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "UnitSpawned in use=0",
                       "side 0 key=Probe layer=" + std::to_string(kPlayerLayer),
                       "initialised key=Probe faction=0 registered=no",
                       "OnUnitSpawned registered=no",
                       "target Probe",
                   }));
  // By the time the spawn returns, the lookup that answered "no" during OnUnitSpawned finds the
  // unit.
  EXPECT_EQ(Player().GetUnitByTransform(unit->UnitTransform()), unit);
}

TEST_F(UnitCardSpawnerTest, TheUnitStandsAtThePositionFacingLikeItsControllerWithAnUnrotatedRoot) {
  game::Unit* unit = SpawnProbe(Enemy(), {3.f, 0.f, 4.f});
  ASSERT_NE(unit, nullptr);
  // The unit component sits on a child of the pooled root. The root takes the position but keeps
  // an identity rotation, while the facing is put on the model.
  engine::Transform& root = *unit->GetTransform().Parent();
  EXPECT_EQ(root.Position(), (engine::Vec3{3.f, 0.f, 4.f}));
  EXPECT_EQ(unit->GetTransform().Position(), (engine::Vec3{3.f, 0.f, 4.f}));
  EXPECT_EQ(root.LocalRotation(), engine::Quat::Identity());
  // The rotation is compared as an angle with a small tolerance, since rounding could break an
  // exact comparison.
  EXPECT_LT(engine::Quat::Angle(unit->Model()->Rotation(), Enemy().ControllerRoot->Rotation()), 0.01f);
}

// The offset is added to the anchor's world position as plain numbers: (10, 0, -2) plus (1, 0, 3)
// gives (11, 0, 1). With the anchor's scale of 2 applied it would already be (12, 0, 4) before any
// turning.
TEST_F(UnitCardSpawnerTest, LocalPositionsAddToTheRootWithoutItsRotationOrScale) {
  engine::GameObject& anchor = Create("Anchor");
  anchor.GetTransform().SetPositionAndRotation({10.f, 0.f, -2.f}, engine::Quat::Euler(0.f, 90.f, 0.f));
  anchor.GetTransform().SetLocalScale({2.f, 2.f, 2.f});
  UnitCardSpawner::SpawnToLocalPos(probe, Player(), anchor.GetTransform(), {1.f, 0.f, 3.f});
  ASSERT_EQ(Player().CombatUnitsCount(), 1);
  engine::ObjectPool* pool = game::PoolInitializer::FindPool(probe->UnitTemplatePath());
  ASSERT_NE(pool, nullptr);
  // This spawn call's result is not used, so the unit is fetched through the pool. The count of
  // one above makes the unit found there the one just spawned.
  auto* unit = pool->GetGameObject().GetComponentInChildren<game::Unit>();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->GetTransform().Position(), (engine::Vec3{11.f, 0.f, 1.f}));
}

// Both members are optional for a faction. The asserts pin that they are unset here, so the spawn
// really takes the path without them.
TEST_F(UnitCardSpawnerTest, AFactionWithoutFormationOrTargetSetterStillRegisters) {
  ASSERT_FALSE(Player().Formation);
  ASSERT_FALSE(Player().TargetPointSetter);
  game::Unit* unit = SpawnProbe(Player(), {});
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(Player().GetUnitByTransform(unit->UnitTransform()), unit);
}

TEST_F(UnitCardSpawnerTest, DebugSpawnMakesTheTruncatedSpawnCountAtTheOrigin) {
  struct Case {
    float count;
    int expected;
  };
  // The fraction is dropped, not rounded, so 2.9 gives two units, and a negative count gives none.
  for (const Case& c : {Case{2.9f, 2}, Case{1.f, 1}, Case{0.f, 0}, Case{-3.f, 0}}) {
    SCOPED_TRACE(c.count);
    SetParameter("Probe_spawnCount", c.count);
    // Units from earlier cases stay in the faction, so each case measures the growth and not the
    // total.
    const int before = Enemy().CombatUnitsCount();
    UnitCardSpawner::SpawnDebug(probe, Enemy());
    EXPECT_EQ(Enemy().CombatUnitsCount() - before, c.expected);
  }
}

TEST_F(UnitCardSpawnerTest, ACardWithoutTemplateLogsAndMakesNothing) {
  auto ghost = std::make_shared<game::UnitCard>();
  ghost->name = "Ghost";
  ghost->unitNameKey = "Ghost";
  int spawnedEvents = 0;
  auto connection = Player().UnitSpawned.Connect([&] { ++spawnedEvents; });
  // Counted before the failed spawn so that an empty object left in the scene would show up as a
  // difference.
  const std::size_t objectsBefore = engine.ActiveScene().RootCount();
  LogCapture log;

  EXPECT_EQ(UnitCardSpawner::SpawnReturn(ghost, Player(), {}), nullptr);

  EXPECT_TRUE(log.Contains("Cannot spawn 'Ghost': unit template 'SpriteUnits/Ghost Sprite' does not exist"));
  // In a successful spawn UnitSpawned is the first line logged, so zero events here mean the
  // missing template is noticed before that.
  EXPECT_EQ(spawnedEvents, 0);
  EXPECT_EQ(Player().CombatUnitsCount(), 0);
  EXPECT_EQ(engine.ActiveScene().RootCount(), objectsBefore);
}

// The template exists and can be built, so the failure comes later than for a missing one: a body
// has been made when the Unit turns out to be absent. The use count of 0 shows that the body is
// not left marked as in use.
TEST_F(UnitCardSpawnerTest, ATemplateWithoutUnitLogsAndGoesBackToItsPool) {
  engine::Resources::RegisterTemplate("SpriteUnits/Rock Sprite", [](engine::GameObject& root) {
    engine::GameObject::Create("Just a rock", &root.GetTransform());
  });
  auto rock = std::make_shared<game::UnitCard>();
  rock->name = "Rock";
  rock->unitNameKey = "Rock";
  LogCapture log;
  EXPECT_EQ(UnitCardSpawner::SpawnReturn(rock, Player(), {}), nullptr);
  EXPECT_TRUE(log.Contains("Unit template 'SpriteUnits/Rock Sprite' has no Unit component"));
  engine::ObjectPool* pool = game::PoolInitializer::FindPool("SpriteUnits/Rock Sprite");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->InUseCount(), 0u);
  EXPECT_EQ(Player().CombatUnitsCount(), 0);
}

TEST_F(UnitCardSpawnerTest, RepeatedSummonsReuseTheSameBodiesOnceWarm) {
  Player().deck = {probe};
  FillPools();
  engine::ObjectPool* pool = game::PoolInitializer::FindPool(probe->UnitTemplatePath());
  ASSERT_NE(pool, nullptr);
  std::vector<game::Unit*> units;
  // Ten summons take all ten preloaded bodies, so an unchanged total of 10 means none had to be
  // built.
  for (int i = 0; i < 10; ++i) units.push_back(SpawnProbe(Player(), {static_cast<float>(i), 0.f, 0.f}));
  EXPECT_EQ(pool->TotalCount(), 10u) << "ten preloaded bodies serve ten summons";
  units[3]->Health()->ApplyDamage(1000.f, nullptr);
  // With the other nine still in use, this is the one free body, so the next summon must return
  // the same pointer.
  units[3]->Despawn();
  game::Unit* again = SpawnProbe(Player(), {0.f, 0.f, 5.f});
  EXPECT_EQ(again, units[3]);
  EXPECT_EQ(pool->TotalCount(), 10u);
}

}  // namespace

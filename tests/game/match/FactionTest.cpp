/*
 * Checks a faction's gold events and default rates, its registry of units, its attack and defence
 * orders and its mine count. The registry tests send spawned units through AddUnit and RemoveUnit,
 * then look at the count, at lookups by transform and at walks with ForEachUnit. They also cover
 * units destroyed without a RemoveUnit call and changes made in the middle of a walk.
 */
#include <gtest/gtest.h>

#include "game/match/Faction.h"
#include "tests/game/core/GameTestEnvironment.h"
#include "tests/game/match/MatchTestSupport.h"

namespace {

using game::Faction;
using match_tests::RecordingUnit;
using match_tests::SpawnUnit;
using testing_support::LogCapture;

class FactionTest : public game_tests::GameTest {
 protected:
  Faction faction;
};

TEST_F(FactionTest, EverySetOfGoldRaisesGoldChangedEvenWhenUnchanged) {
  std::vector<int> raised;
  auto connection = faction.GoldChanged.Connect([&](int gold) { raised.push_back(gold); });
  faction.SetCurrentGold(5);
  faction.SetCurrentGold(5);
  faction.SetCurrentGold(-3);
  EXPECT_EQ(raised, (std::vector<int>{5, 5, -3})) << "no clamping here";
  EXPECT_EQ(faction.CurrentGold(), -3);
}

TEST_F(FactionTest, DefaultGoldRatesComeFromTheTable) {
  // The duration keeps its fraction, while the amount is cut to a whole number, so 2.9 reads as 2
  // and not 3.
  SetParameters({{"ManaRegenDuration_DefaultPreset", 1.4f}, {"ManaRegenAmount_DefaultPreset", 2.9f}});
  EXPECT_FLOAT_EQ(Faction::DefaultGoldRegenerationDuration(), 1.4f);
  EXPECT_EQ(Faction::DefaultGoldRegenerationAmount(), 2);
}

TEST_F(FactionTest, RegistryKeysUnitsByTransformAndTellsFormationThenTargetSetter) {
  std::vector<std::string> log;
  auto& formation = Create("Formation").AddComponent<match_tests::RecordingFormation>();
  auto& setter = Create("Target").AddComponent<match_tests::RecordingTargetPointSetter>();
  // One log for both doubles, so the order between formation and setter can be checked as well as
  // the calls themselves.
  formation.log = setter.log = &log;
  faction.Formation = formation;
  faction.TargetPointSetter = setter;
  RecordingUnit& a = SpawnUnit("A");
  RecordingUnit& b = SpawnUnit("B");
  faction.AddUnit(a);
  faction.AddUnit(b);
  EXPECT_EQ(faction.CombatUnitsCount(), 2);
  EXPECT_EQ(faction.GetUnitByTransform(b.GetTransform()), &b);
  faction.RemoveUnit(a);
  EXPECT_EQ(faction.GetUnitByTransform(a.GetTransform()), nullptr);
  // Joining reaches the formation and then the setter; leaving reaches the formation alone.
  EXPECT_EQ(log, (std::vector<std::string>{"formation+A", "target A", "formation+B", "target B", "formation-A"}));
}

TEST_F(FactionTest, DuplicateAddsAndUnknownRemovalsAreLoggedAndIgnored) {
  RecordingUnit& a = SpawnUnit("A");
  LogCapture log;
  faction.AddUnit(a);
  faction.AddUnit(a);
  EXPECT_TRUE(log.Contains("Unit already added in unitsList"));
  // The latest record has to be read before the removals below, which add a record of their own.
  EXPECT_EQ(log.Records().back().context, "A");
  EXPECT_EQ(faction.CombatUnitsCount(), 1);
  faction.RemoveUnit(a);
  // The second removal must leave the count at 0 and not take it to -1.
  faction.RemoveUnit(a);
  EXPECT_TRUE(log.Contains("Unit not found in unitsList", engine::LogLevel::Warning));
  EXPECT_EQ(faction.CombatUnitsCount(), 0);
}

TEST_F(FactionTest, AUnitMayBeKeyedByAnotherTransform) {
  RecordingUnit& unit = SpawnUnit("Unit");
  engine::GameObject& body = engine::GameObject::Create("Body", &unit.GetTransform());
  // Set before AddUnit, so that the registry files the unit under the body's transform and no
  // longer finds it under its own.
  unit.SetUnitTransform(&body.GetTransform());
  faction.AddUnit(unit);
  EXPECT_EQ(faction.GetUnitByTransform(body.GetTransform()), &unit);
  EXPECT_EQ(faction.GetUnitByTransform(unit.GetTransform()), nullptr);
}

TEST_F(FactionTest, DestroyedUnitsDropOutOfTheRegistry) {
  RecordingUnit& a = SpawnUnit("A");
  faction.AddUnit(a);
  engine::GameObject::Destroy(a.GetGameObject());
  // RemoveUnit is not called here; the count has to fall once the destroyed object is gone.
  Step();
  EXPECT_EQ(faction.CombatUnitsCount(), 0);
  RecordingUnit& b = SpawnUnit("B");
  LogCapture log;
  // B could be given the memory A had, and a stale entry under that address would make this add
  // look like a duplicate.
  faction.AddUnit(b);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(faction.CombatUnitsCount(), 1);
}

TEST_F(FactionTest, ForEachUnitVisitsEveryUnitOnceEvenWhenActionsRemoveUnits) {
  std::vector<RecordingUnit*> units;
  for (const char* name : {"A", "B", "C", "D"}) {
    units.push_back(&SpawnUnit(name));
    faction.AddUnit(*units.back());
  }
  std::vector<std::string> visited;
  faction.ForEachUnit([&](game::FactionUnit& unit) {
    visited.push_back(unit.Name());
    if (unit.Name() == "A") faction.RemoveUnit(unit);         // removes itself
    if (unit.Name() == "B") faction.RemoveUnit(*units[3]);    // removes one still to come
    if (unit.Name() == "C") faction.AddUnit(SpawnUnit("E"));  // joins during the walk
  });
  // A is visited before it removes itself, D is removed before its turn, and E joins too late for
  // this walk. The registry then holds B, C and E.
  EXPECT_EQ(visited, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(faction.CombatUnitsCount(), 3);
}

TEST_F(FactionTest, AttackOrderAdvancesTheRootAndDefenceBringsItBack) {
  engine::GameObject& root = Create("Controller Root");
  engine::GameObject& enemyBase = Create("Enemy Castle");
  root.GetTransform().SetPosition({1.f, 0.f, -10.f});
  enemyBase.GetTransform().SetPosition({0.f, 0.f, 20.f});
  faction.ControllerRoot = root.GetTransform();
  faction.EnemyMainBuilding = enemyBase.GetTransform();
  RecordingUnit& unit = SpawnUnit("Unit");
  faction.AddUnit(unit);

  // With no attack before it there is no position to go back to, so the root stays, yet the unit
  // still gets its "defend" order.
  faction.SetDefenceStrategy();
  EXPECT_EQ(root.GetTransform().Position(), (engine::Vec3{1.f, 0.f, -10.f})) << "nothing saved yet";
  // The first attack saves the root's position, (1, 0, -10), and then puts the root on the enemy
  // building.
  faction.SetAttackStrategy();
  EXPECT_EQ(root.GetTransform().Position(), (engine::Vec3{0.f, 0.f, 20.f}));
  faction.SetDefenceStrategy();
  EXPECT_EQ(root.GetTransform().Position(), (engine::Vec3{1.f, 0.f, -10.f}));
  // Moving the root by hand before the second attack shows that the save is not repeated: defence
  // returns it to (1, 0, -10) and not to (5, 0, 0).
  root.GetTransform().SetPosition({5.f, 0.f, 0.f});
  faction.SetAttackStrategy();
  faction.SetDefenceStrategy();
  EXPECT_EQ(root.GetTransform().Position(), (engine::Vec3{1.f, 0.f, -10.f})) << "the first saved position is kept";
  EXPECT_EQ(unit.orders, (std::vector<std::string>{"defend", "attack", "defend", "attack", "defend"}));
}

TEST_F(FactionTest, StayAtIdleSwitchesBothFlags) {
  faction.SetStayAtIdle(false);
  EXPECT_FALSE(faction.StayAtIdle);
  EXPECT_FALSE(faction.StayAtIdleAfterSpawn);
}

TEST_F(FactionTest, MinesNeverGoBelowZero) {
  faction.ID = 3;
  faction.AddMine();
  faction.RemoveMine();
  LogCapture log;
  // The count is already 0, so this removal is logged with the faction's ID and changes nothing.
  faction.RemoveMine();
  EXPECT_TRUE(log.Contains("Mines cannot be less than zero, Faction ID is 3"));
  EXPECT_EQ(faction.MineCount(), 0);
}

}  // namespace

namespace {

// Enough units that removed and destroyed entries are swept out several
// times; every lookup and the registration order must survive the sweeps.
TEST_F(FactionTest, LargeArmiesKeepLookupsAndOrderThroughRemovalsAndDeaths) {
  std::vector<RecordingUnit*> units;
  std::vector<std::string> expected;
  for (int wave = 0; wave < 4; ++wave) {
    for (int i = 0; i < 150; ++i) {
      units.push_back(&SpawnUnit(std::to_string(wave) + "-" + std::to_string(i)));
      faction.AddUnit(*units.back());
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
      // The index runs over the units of all waves so far, and those taken out in earlier waves
      // are null by now.
      if (!units[i]) continue;
      // Removal is tested first, so index 21 is removed and index 7 is destroyed. Of the 600 units
      // 200 are removed and 57 destroyed, which leaves 343.
      if (i % 3 == 0) {
        faction.RemoveUnit(*units[i]);
        units[i] = nullptr;
      } else if (i % 7 == 0) {
        engine::GameObject::Destroy(units[i]->GetGameObject());
        units[i] = nullptr;
      }
    }
    // Lets the destructions take effect before the next wave is added.
    Step();
  }
  for (RecordingUnit* unit : units) {
    if (!unit) continue;
    expected.push_back(unit->Name());
    // Names and lookups are collected in spawn order, which is the order the walk below has to
    // reproduce.
    ASSERT_EQ(faction.GetUnitByTransform(unit->GetTransform()), unit) << unit->Name();
  }
  EXPECT_EQ(faction.CombatUnitsCount(), static_cast<int>(expected.size()));
  std::vector<std::string> visited;
  faction.ForEachUnit([&](game::FactionUnit& unit) { visited.push_back(unit.Name()); });
  EXPECT_EQ(visited, expected);
  for (RecordingUnit* unit : units) {
    if (unit) faction.RemoveUnit(*unit);
  }
  EXPECT_EQ(faction.CombatUnitsCount(), 0);
}

}  // namespace

/*
 * Pins down where units get their places: the rows a formation lays out for a faction's units, and
 * the goal that a target point setter gives a freshly spawned unit. A formation or setter made
 * with New hooks itself into the faction, so units reach it through the faction: AddUnit and
 * RemoveUnit lay the rows out again at once, and Spawn sets the goal. The results are read from
 * each unit's moving target. Settings tables are replaced between New and the first AddUnit, since
 * New has already filled the menu table by the time it returns.
 */
#include <gtest/gtest.h>

#include "game/spawning/UnitFormation.h"
#include "game/spawning/UnitTargetPointSetter.h"
#include "tests/game/behaviour/BehaviourTestSupport.h"

namespace behaviour_tests {
namespace {

using testing_support::LogCapture;

class FormationTest : public BehaviourWorld {
 protected:
  // A unit as the menu places it: built, on side 0, not yet alive.
  UnitParts MenuUnit(int priority) {
    // The unit gets a faction but no Initialize call, so joining the formation is left to the
    // test's own AddUnit.
    engine::GameObject& root = Create("Menu unit");
    BuildUnit(root, Recipe());
    UnitParts parts = Parts(root);
    parts.unit->SetFaction(&Side(0));
    // Must be set before AddUnit, because the formation groups its units under this number.
    parts.mover->menuFormationPriority = priority;
    return parts;
  }
  // Relative to the formation's anchor while the unit belongs to a formation; after RemoveUnit the
  // target hangs under the unit again and the value is relative to that.
  static engine::Vec3 Slot(const UnitParts& u) { return u.movingTarget->LocalPosition(); }
};

TEST_F(FormationTest, NewFormationHangsUnderTheRootAndBecomesTheFactionsFormation) {
  engine::GameObject& root = Create("Controller");
  root.GetTransform().SetPosition({2.f, 0.f, 5.f});
  game::UnitFormation* formation = game::UnitFormation::New(root.GetTransform(), 0, Settings(), true);
  ASSERT_NE(formation, nullptr);
  EXPECT_EQ(formation->GetGameObject().Name(), "Formation");
  EXPECT_EQ(formation->GetTransform().Parent(), &root.GetTransform());
  EXPECT_EQ(formation->GetTransform().LocalPosition(), engine::Vec3::Zero());
  EXPECT_TRUE(formation->isFormatingMenu);
  EXPECT_EQ(Side(0).Formation.Get(), formation);
  EXPECT_EQ(formation->menuFormationSettings.size(), Settings().MenuFormationSettings.size());

  // Capturing starts after the successful New, so the one error counted belongs to the call with
  // faction index 2, which is out of range as the sides are 0 and 1.
  LogCapture log;
  EXPECT_EQ(game::UnitFormation::New(root.GetTransform(), 2, Settings(), true), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(FormationTest, RowsAreFilledFrontToBackAndCentredOnTheAnchor) {
  Side(0).FormationFieldSize_x = 10.f;
  Side(0).GapBetweenUnits_z = 1.f;
  game::UnitFormation* formation = game::UnitFormation::New(Create("Root").GetTransform(), 0, Settings(), true);
  formation->menuFormationSettings = {{5, {1.f, 1.f}, 1.f}};
  std::vector<UnitParts> units;
  for (int i = 0; i < 7; ++i) {
    units.push_back(MenuUnit(5));
    Side(0).AddUnit(*units.back().unit);
  }
  // Places stand 2 apart, so five fill the width of 10, from -4 to 4. The two units left over form
  // a second row, centred by itself at -1 and 1 and 2 further back.
  const float expectedX[] = {-4.f, -2.f, 0.f, 2.f, 4.f, -1.f, 1.f};
  const float expectedZ[] = {0.f, 0.f, 0.f, 0.f, 0.f, -2.f, -2.f};
  // Read after the last add, since the expected values describe the layout of all seven units.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(units[i].movingTarget->Parent(), &formation->Anchor());
    EXPECT_FLOAT_EQ(Slot(units[i]).x, expectedX[i]) << i;
    EXPECT_FLOAT_EQ(Slot(units[i]).z, expectedZ[i]) << i;
  }
  // Two rows, each 2 deep, give 4.
  EXPECT_FLOAT_EQ(formation->Anchor().LocalPosition().z, 4.f) << "the anchor moves back by the depth of all rows";
}

TEST_F(FormationTest, HigherPriorityGroupsStandInFrontAndAnEmptiedGroupTakesNoRows) {
  game::UnitFormation* formation = game::UnitFormation::New(Create("Root").GetTransform(), 0, Settings(), true);
  formation->menuFormationSettings = {{3, {1.f, 1.f}, 0.f}, {1, {1.f, 1.f}, 0.f}};
  UnitParts back1 = MenuUnit(1);
  UnitParts front = MenuUnit(3);
  UnitParts back2 = MenuUnit(1);
  // The unit of key 3 joins between the two of key 1, so its place in front cannot come from the
  // order of joining.
  for (const UnitParts* u : {&back1, &front, &back2}) Side(0).AddUnit(*u->unit);
  EXPECT_GT(Slot(front).z, Slot(back1).z);
  EXPECT_GT(Slot(front).z, Slot(back2).z);
  EXPECT_FLOAT_EQ(Slot(back1).z, Slot(back2).z) << "one row for the two of key 1";

  Side(0).RemoveUnit(*front.unit);
  // at() throws for a missing key, so this also proves that the emptied group was not erased.
  EXPECT_EQ(formation->units.at(3).size(), 0u) << "the group stays, empty";
  EXPECT_FLOAT_EQ(Slot(back1).z, 0.f) << "key 1 moves up to the front row";
  // A unit that leaves takes its moving target back under its own transform.
  EXPECT_EQ(front.movingTarget->Parent(), &front.unit->UnitTransform());
}

TEST_F(FormationTest, PriorityMissingFromTheMenuTableIsReportedAtEveryAddAndStillJoins) {
  game::UnitFormation* formation = game::UnitFormation::New(Create("Root").GetTransform(), 0, Settings(), false);
  formation->menuFormationSettings = {{1, {1.f, 1.f}, 0.f}};
  // With both tables lacking key 7, the layout has no entry for these units to draw on.
  formation->formationSettings = {};  // nor in the general table: it still forms rows
  LogCapture log;
  UnitParts a = MenuUnit(7);
  UnitParts b = MenuUnit(7);
  Side(0).AddUnit(*a.unit);
  Side(0).AddUnit(*b.unit);
  // One error for each AddUnit: a repeated priority is reported again.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("Formation priority 7 need assign in GameSettigns -> GlobalFormationSettings"));
  EXPECT_EQ(formation->units.at(7).size(), 2u);
  EXPECT_NE(Slot(a), Slot(b)) << "the two do not stand on one spot";
}

TEST_F(FormationTest, IdleUnitsTurnToTheFormationsFacing) {
  StartMatch();
  game::UnitFormation* formation = game::UnitFormation::New(Create("Root").GetTransform(), 0, Settings(), true);
  // Turned a quarter away from the default, so a unit that kept its spawn facing would fail the
  // check below.
  formation->GetTransform().SetRotation(engine::Quat::Euler(0.f, 90.f, 0.f));
  UnitParts unit = Spawn(Recipe());
  ASSERT_TRUE(StepUntil([&] { return unit.InIdle(); }, 2.f));
  // Leaves time for the turn after idle is entered; the facing is then accepted within 1 of the
  // formation's.
  StepSeconds(0.5f);
  EXPECT_NEAR(engine::Vec3::Angle(unit.model->Forward(), formation->GetTransform().Forward()), 0.f, 1.f);
}

class TargetPointTest : public BehaviourWorld {};

TEST_F(TargetPointTest, UnitsAimStraightAheadAtTheDepthOfTheEnemyMainBuilding) {
  engine::GameObject& root = Create("Controller");
  game::UnitTargetPointSetter* setter = game::UnitTargetPointSetter::New(root.GetTransform(), 0, Settings());
  ASSERT_NE(setter, nullptr);
  EXPECT_EQ(setter->GetGameObject().Name(), "Unit target point setter");
  EXPECT_EQ(Side(0).TargetPointSetter.Get(), setter);
  engine::GameObject& castle = Create("Enemy castle");
  // Differs from the unit in x and height as well, so a goal copied whole from the building would
  // fail.
  castle.GetTransform().SetPosition({-6.f, 0.f, 24.f});
  Side(0).EnemyMainBuilding = castle.GetTransform();

  // The building has to be set before this, as the goal is read right after Spawn without a step.
  UnitParts unit = Spawn(Recipe().At({3.f, 0.2f, -10.f}));
  const engine::Vec3 goal = unit.movingTarget->Position();
  EXPECT_FLOAT_EQ(goal.x, 3.f) << "its own x";
  EXPECT_FLOAT_EQ(goal.y, unit.Position().y) << "its own height";
  EXPECT_FLOAT_EQ(goal.z, 24.f) << "the enemy building's depth";
}

TEST_F(TargetPointTest, WithoutAnEnemyMainBuildingTheGoalStaysAndTheFaultIsLogged) {
  game::UnitTargetPointSetter::New(Create("Controller").GetTransform(), 1, Settings());
  LogCapture log;
  // The goal starts 3 ahead of the unit, which tells an untouched goal from one reset to the
  // unit's own position.
  UnitParts unit = Spawn(Recipe().Side(1).At({1.f, 0.f, 2.f}).Target({1.f, 0.f, 5.f}));
  EXPECT_EQ(unit.movingTarget->Position(), (engine::Vec3{1.f, 0.f, 5.f}));
  EXPECT_TRUE(log.Contains("No enemy main building"));
  EXPECT_EQ(game::UnitTargetPointSetter::New(Create("x").GetTransform(), -1, Settings()), nullptr);
}

}  // namespace
}  // namespace behaviour_tests

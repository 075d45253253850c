/*
 * Follows units through the events of a match: held before the start, released to fight, ordered
 * forward, killed and reused, and stood down at the end. The match state and the faction give the
 * signal, and the tests read its effect in each unit's state, target, agent and goal, often
 * without a step in between because the reaction is immediate. Whether StartMatch comes before or
 * after spawning is part of the scenario, since units of a held faction stay idle. The last two
 * tests cover a unit lacking its mover and the setup of the bars.
 */
#include <gtest/gtest.h>

#include "game/core/SimpleFollowTo.h"
#include "game/core/SimpleLookAtCamera.h"
#include "game/units/UnitFollowTransformHandler.h"
#include "tests/game/behaviour/BehaviourTestSupport.h"

namespace behaviour_tests {
namespace {

using game::GameState;

class MatchFlowTest : public BehaviourWorld {
 protected:
  // Two swordsmen per side, within sight of each other but out of reach.
  void TwoArmies() {
    // The pairs stand 3 apart in x and face each other across 6 in z.
    for (int i = 0; i < 2; ++i) {
      const float x = static_cast<float>(i) * 3.f;
      side0.push_back(Spawn(Recipe().Side(0).At({x, 0.f, 0.f})));
      side1.push_back(Spawn(Recipe().Side(1).At({x, 0.f, 6.f})));
    }
  }
  std::vector<UnitParts> side0;
  std::vector<UnitParts> side1;
};

TEST_F(MatchFlowTest, UnitsSpawnedBeforeTheStartStandIdleUntilTheMatchStarts) {
  ASSERT_TRUE(Side(0).StayAtIdle && Side(0).StayAtIdleAfterSpawn) << "a faction starts held";
  TwoArmies();
  const engine::Vec3 start = side0[0].Position();
  StepSeconds(2.f);
  for (const auto* army : {&side0, &side1}) {
    for (const UnitParts& u : *army) {
      EXPECT_TRUE(u.InIdle());
      EXPECT_EQ(u.behaviour->TargetUnit(), nullptr) << "held units do not even look";
      // A missing target could also mean that nothing was found; the zero count shows that the
      // detector was not asked.
      EXPECT_EQ(u.attack->Registry()->lookups, 0);
    }
  }
  EXPECT_NEAR(engine::Vec3::Distance(side0[0].Position().Flat(), start.Flat()), 0.f, 1e-4f);

  StartMatch();
  ASSERT_FALSE(Side(0).StayAtIdle);
  EXPECT_TRUE(StepUntil([&] { return side0[0].InAttack() && side1[0].InAttack(); }, 5.f))
      << "released units search, walk and fight";
  // Shows that the unit walked to the fight instead of striking from its starting place.
  EXPECT_GT(engine::Vec3::Distance(side0[0].Position().Flat(), start.Flat()), 0.5f);
}

TEST_F(MatchFlowTest, EndOfTheMatchKillsTheLosersByThemselvesAndStandsTheWinnersIdle) {
  StartMatch();
  TwoArmies();
  std::vector<game::Unit*> killers;
  // Declared after killers, so it is destroyed first, while the vector its callbacks write to
  // still exists.
  std::vector<engine::EventConnection> watching;
  for (const UnitParts& u : side1) {
    watching.push_back(u.health->OnDiedFromUnit.Connect([&killers](game::Unit* k) { killers.push_back(k); }));
  }
  // The match ends while a winner is walking towards a target, so the idle state and the empty
  // target below are real changes.
  ASSERT_TRUE(StepUntil([&] { return side0[0].InApproach(); }, 1.f));

  // The argument is the losing side. Everything up to the next step is checked in the same frame.
  Match().RaiseGameEnded(Side(1));

  ASSERT_EQ(killers.size(), 2u);
  for (std::size_t i = 0; i < side1.size(); ++i) {
    EXPECT_FALSE(side1[i].Alive());
    // The index match also fixes the order: the losers die in the order they were spawned.
    EXPECT_EQ(killers[i], side1[i].unit) << "each loser is credited with its own death";
    EXPECT_FALSE(side1[i].behaviour->Enabled());
  }
  EXPECT_EQ(Side(1).CombatUnitsCount(), 0);
  for (const UnitParts& u : side0) {
    EXPECT_TRUE(u.InIdle());
    EXPECT_EQ(u.behaviour->TargetUnit(), nullptr);
    EXPECT_EQ(u.movingTarget->Position(), u.Position()) << "the winner's goal is where it stands";
    EXPECT_FALSE(u.agent->Enabled()) << "path following is off once the match is over";
  }
  const engine::Vec3 standing = side0[0].Position();
  // A new enemy in front of the winners gives them something to react to, which they must ignore.
  UnitParts late = Spawn(Recipe().Side(1).At({0.f, 0.f, 2.f}));
  StepSeconds(2.f);
  EXPECT_TRUE(side0[0].InIdle()) << "after the end the idle state does nothing at all";
  EXPECT_EQ(side0[0].Position(), standing);
  EXPECT_EQ(side0[0].attack->hits.size(), 0u);
  (void)late;
}

TEST_F(MatchFlowTest, AttackOrderSendsEveryUnitOfTheFactionOnTheMove) {
  StartMatch();
  UnitParts unit = Spawn(Recipe().Side(0));
  ASSERT_TRUE(StepUntil([&] { return unit.InIdle(); }, 1.f)) << "nothing to do: it stands";
  // The controller and the enemy building are in place before the order, and the unit moves
  // without waiting for a step.
  Side(0).ControllerRoot = Create("Controller").GetTransform();
  engine::GameObject& castle = Create("Enemy castle");
  castle.GetTransform().SetPosition({0.f, 0.f, 25.f});
  Side(0).EnemyMainBuilding = castle.GetTransform();
  Side(0).SetAttackStrategy();
  EXPECT_TRUE(unit.InMoving());
}

TEST_F(MatchFlowTest, DeadUnitsStateMachineRestartsFreshInItsNextLife) {
  StartMatch();
  UnitParts a = Spawn(Recipe().Side(0));
  UnitParts b = Spawn(Recipe().Side(1).At({0.f, 0.f, 1.2f}));
  ASSERT_TRUE(StepUntil([&] { return a.InAttack(); }, 1.f));
  Kill(a);
  EXPECT_FALSE(a.behaviour->Enabled());
  EXPECT_TRUE(a.InAttack()) << "death does not leave the running state";
  EXPECT_TRUE(a.agent->IsStopped());
  StepSeconds(0.5f);

  // Reuse the same object, as the pool does.
  a.root->SetActive(false);
  a.root->SetActive(true);
  // With b alive and in reach, a could attack again at once and stop its agent, which would spoil
  // the check on IsStopped below.
  Kill(b);
  Initialize(a, Recipe().Side(0));
  EXPECT_TRUE(a.behaviour->Enabled());
  EXPECT_TRUE(a.Alive());
  EXPECT_TRUE(a.InMoving() || a.InIdle());
  EXPECT_FALSE(a.agent->IsStopped()) << "the old attack's exit ran at the first change of the new life";
  // Counted in the second life and compared with the third, so a subscription left over from each
  // life would show as a higher number.
  const std::size_t subscribers = a.health->OnDiedFromUnit.Count();
  Kill(a);
  Initialize(a, Recipe().Side(0));
  EXPECT_EQ(a.health->OnDiedFromUnit.Count(), subscribers) << "no subscription is held twice";
}

TEST_F(MatchFlowTest, AUnitWithoutAMoverIsReportedAndStandsInsteadOfCrashing) {
  StartMatch();
  engine::GameObject& root = Create("Broken unit");
  BuildUnit(root, Recipe());
  UnitParts broken = Parts(root);
  engine::GameObject::Destroy(*broken.mover);
  // Gives the destruction a frame to take effect before the unit is initialised; broken.mover must
  // not be used after this.
  Step();
  testing_support::LogCapture log;
  broken.unit->SetFaction(&Side(0));
  auto card = std::make_shared<game::UnitCard>();
  card->unitNameKey = "Swordsman";
  card->level = 0;
  broken.unit->InitializeUnit(card);
  EXPECT_TRUE(log.Contains("StateUnitBehaviour needs a Mover on its object"));
  EXPECT_FALSE(broken.behaviour->Enabled());
  EXPECT_EQ(broken.behaviour->CurrentState(), nullptr);
  // Several frames without a current state have to pass without a crash.
  Step(5);
  broken.behaviour->OnStrategyAttack();
  EXPECT_EQ(broken.behaviour->CurrentState(), nullptr) << "orders reach no state it never entered";
}

TEST_F(MatchFlowTest, BarsFollowTheModelAndFaceTheCameraFullyOnlyOnTheMenuField) {
  struct Case {
    GameState::States match;
    bool lockY;
  };
  for (Case c : {Case{GameState::States::Game, true}, Case{GameState::States::MainMenu, false}}) {
    game::GameState match(c.match, Settings(), false);
    // Set before Spawn, because the bars' facing is read right after it and depends on the state
    // of this match.
    Settings().gameState = match;
    UnitParts unit = Spawn(Recipe());
    auto* facing = unit.unit->FollowHandler()->GetGameObject().GetComponentInChildren<game::SimpleLookAtCamera>(true);
    ASSERT_NE(facing, nullptr);
    EXPECT_EQ(facing->LockY(), c.lockY);
    auto* follow = unit.unit->FollowHandler()->GetGameObject().GetComponent<game::SimpleFollowTo>();
    EXPECT_EQ(follow->target.Get(), unit.model) << "the bars follow the model";
    // The unit goes before the local match leaves scope, so it does not outlive the match it was
    // spawned under.
    engine::GameObject::Destroy(*unit.root);
    Step();
  }
}

}  // namespace
}  // namespace behaviour_tests

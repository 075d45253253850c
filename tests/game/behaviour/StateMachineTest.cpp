/*
 * Drives single units and small fights through the behaviour states and checks what triggers each
 * change and what a state leaves behind. The fixture starts the match first, so spawned units act
 * at once. An attack cycle begins on entering the attack state, lands its hit through the clip
 * event at kHitTime and lasts for the attack interval; most waits are built from these two times.
 * Variant states are put into the approach or attack slot by the recipe's States callback. Enemies
 * that must hold their place have their agent disabled, and tests that loop over cases destroy
 * their units before the next round.
 */
#include <gtest/gtest.h>

#include "game/units/ApproachingEnemyStateToBase.h"
#include "game/units/ApproachingTargetWithoutReagring.h"
#include "game/units/HealState.h"
#include "game/units/PriorityApproachingTargetState.h"
#include "game/units/PriorityAttackState.h"
#include "tests/game/behaviour/BehaviourTestSupport.h"

namespace behaviour_tests {
namespace {

using game::GameState;

class StateMachineTest : public BehaviourWorld {
 protected:
  // Runs before any test body, so no unit of these tests is spawned into a held faction.
  StateMachineTest() { StartMatch(); }

  // A swordsman of side 0 facing an enemy swordsman of side 1 already in reach.
  void DuelInReach() {
    attacker = Spawn(Recipe().Side(0));
    victim = Spawn(Recipe().Side(1).At({0.f, 0.f, 1.2f}));
  }
  // Valid after DuelInReach; before that the attacker's parts are null.
  float Interval() const { return attacker.attack->AttacksInterval(); }

  UnitParts attacker;
  UnitParts victim;
};

TEST_F(StateMachineTest, AttackerInReachStartsAnAttackCycleAndHitsOnTheClipEvent) {
  DuelInReach();
  ASSERT_TRUE(StepUntil([&] { return attacker.InAttack(); }, 1.f));
  EXPECT_EQ(attacker.behaviour->TargetUnit(), victim.unit);
  EXPECT_EQ(attacker.attack->CurrentTarget(), victim.unit);
  EXPECT_TRUE(attacker.agent->IsStopped()) << "an attacking unit stands";
  EXPECT_TRUE(attacker.attack->hits.empty());
  // Two frames of slack after the event time, since the state was entered somewhere within a step.
  StepSeconds(kHitTime + 2 * kFrame);
  // Comparing the whole list rules out a second hit as well as a weaker one.
  EXPECT_EQ(attacker.attack->hits, (std::vector<float>{1.f})) << "one full hit at the clip's event";
  EXPECT_LT(victim.health->CurrentHealth(), victim.health->MaxHP());
}

TEST_F(StateMachineTest, TargetKilledByTheHitKeepsTheAttackerUntilTheIntervalEnds) {
  DuelInReach();
  // Lowered after spawning, which has already set the health.
  victim.health->SetCurrentHealth(1.f);  // the first hit kills
  ASSERT_TRUE(StepUntil([&] { return attacker.InAttack(); }, 1.f));
  ASSERT_TRUE(StepUntil([&] { return !victim.Alive(); }, 1.f));
  EXPECT_EQ(attacker.attack->hits.size(), 1u);
  // The hit came at kHitTime; the cycle lasts the whole interval.
  StepSeconds(Interval() - kHitTime - 0.1f);
  // This is still 0.1 s before the end of the interval, and the target has been dead since the
  // hit.
  EXPECT_TRUE(attacker.InAttack()) << "the cycle runs to its end";
  // The 0.2 s window runs from 0.1 s before the end of the interval to 0.1 s after it.
  EXPECT_TRUE(StepUntil([&] { return attacker.InMoving(); }, 0.2f)) << "the next cycle sees the dead target";
  EXPECT_EQ(attacker.attack->hits.size(), 1u);
}

TEST_F(StateMachineTest, TargetDyingBeforeTheHitMakesTheAttackerLeaveAtOnce) {
  DuelInReach();
  ASSERT_TRUE(StepUntil([&] { return attacker.InAttack(); }, 1.f));
  // One frame into the cycle is well before the hit at 0.3 s, so the target dies with the blow
  // still pending.
  Step();
  Kill(victim);
  Step();
  EXPECT_TRUE(attacker.InMoving());
  EXPECT_FALSE(attacker.agent->IsStopped()) << "leaving the attack releases the agent";
  // Longer than the 0.3 s to the clip's event, so a hit that was still pending would have landed
  // by now.
  StepSeconds(1.f);
  EXPECT_TRUE(attacker.attack->hits.empty()) << "no hit lands after the target died";
  // Sends the event by hand, which tests the guard itself and not just that the clip was
  // interrupted.
  attacker.animator->AttackActionEvent(1.f);
  EXPECT_TRUE(attacker.attack->hits.empty()) << "a hit event outside an attack cycle reaches no attack";
}

TEST_F(StateMachineTest, SelfTargetHealerHealsWithoutTurningAndStopsAtFullHealth) {
  UnitParts healer = Spawn(Recipe("Healer").Heals().States(
      [](game::UnitBehaviourStates& s) { s.attack = std::make_shared<game::HealState>(); }));
  const engine::Vec3 facing = healer.model->Forward();
  // The healer must be wounded to be its own target, as the registry detector picks allies whose
  // health ratio is below 1.
  healer.health->SetCurrentHealth(healer.health->MaxHP() - 1.f);  // heals to full with one hit
  ASSERT_TRUE(StepUntil([&] { return healer.InAttack(); }, 1.5f));
  EXPECT_EQ(healer.behaviour->TargetUnit(), healer.unit);
  // A unit counts as facing itself, so the heal can start although the model does not turn.
  EXPECT_TRUE(healer.behaviour->FacesTarget());
  ASSERT_TRUE(StepUntil([&] { return !healer.attack->hits.empty(); }, 1.f));
  EXPECT_FLOAT_EQ(healer.health->CurrentHealth(), healer.health->MaxHP());
  EXPECT_TRUE(healer.InAttack()) << "a heal landed in this cycle";
  // At full health there is nobody left to heal, so the state is left within one interval of the
  // hit.
  EXPECT_TRUE(StepUntil([&] { return healer.InMoving() || healer.InIdle(); }, healer.attack->AttacksInterval()));
  EXPECT_EQ(healer.model->Forward(), facing) << "a self-target never turns the healer";
  EXPECT_EQ(healer.attack->hits.size(), 1u);
}

TEST_F(StateMachineTest, ReachingTheMovingTargetWalksOnToTheEnemyMainBuildingOrStands) {
  struct Case {
    const char* name;
    bool enemyBuilding;
    GameState::States match;
    bool walksOn;
  };
  for (const Case c : {Case{"battle with an enemy building", true, GameState::States::Game, true},
                       Case{"no enemy building", false, GameState::States::Game, false},
                       Case{"menu", true, GameState::States::MainMenu, false}}) {
    SCOPED_TRACE(c.name);
    // Built in every case; what differs is whether the faction is told about it.
    engine::GameObject& building = Create("Enemy castle");
    building.GetTransform().SetPosition({0.f, 0.f, 20.f});
    Side(0).EnemyMainBuilding = c.enemyBuilding ? &building.GetTransform() : nullptr;
    // Replaces the match begun by the fixture for this round, and must be set before the walker is
    // spawned.
    game::GameState match(c.match, Settings(), false);
    Settings().gameState = match;
    // The goal is 3 ahead, while the building lies at depth 20. After 4 s a depth above 8 means
    // the walker went on, and a depth near 3 means it stopped at its goal.
    UnitParts walker = Spawn(Recipe().At({-10.f, 0.f, 0.f}).Target({-10.f, 0.f, 3.f}));
    StepSeconds(4.f);
    if (c.walksOn) {
      EXPECT_TRUE(walker.InMoving());
      EXPECT_GT(walker.Position().z, 8.f) << "it kept walking past its moving target";
    } else {
      EXPECT_TRUE(walker.InIdle());
      EXPECT_NEAR(walker.Position().z, 3.f, 0.5f);
    }
    // Walker and building are removed while this round's match still exists, so neither carries
    // over into the next case.
    engine::GameObject::Destroy(*walker.root);
    engine::GameObject::Destroy(building);
    Step();
  }
}

TEST_F(StateMachineTest, ApproachSwitchesToANearerTargetUnlessTheVariantKeepsItsTarget) {
  struct Case {
    const char* name;
    std::function<void(game::UnitBehaviourStates&)> states;
    bool switches;
  };
  const Case cases[] = {
      {"plain", nullptr, true},
      {"without re-targeting",
       [](game::UnitBehaviourStates& s) {
         s.approachingTarget = std::make_shared<game::ApproachingTargetWithoutReagring>();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitParts far = Spawn(Recipe().Side(1).At({0.f, 0.f, 8.f}));
    // Without this the enemy would come closer and could change which target is nearest.
    far.agent->SetEnabled(false);  // stands still
    UnitParts hunter = Spawn(Recipe().States(c.states));
    // The approach must begin while the far enemy is the one candidate; the nearer one is spawned
    // afterwards.
    ASSERT_TRUE(StepUntil([&] { return hunter.InApproach(); }, 0.5f));
    ASSERT_EQ(hunter.behaviour->TargetUnit(), far.unit);
    // About 3.6 from the hunter's starting point, against 8 for the first enemy.
    UnitParts near = Spawn(Recipe().Side(1).At({3.f, 0.f, 2.f}));
    near.agent->SetEnabled(false);
    // A new search is due once per findEnemyFrequency, so one period plus a margin holds at least
    // one.
    StepSeconds(Settings().Global.findEnemyFrequency + 0.1f);
    // The variant keeps its first target even though a nearer one has been there for a whole
    // search period.
    EXPECT_EQ(hunter.behaviour->TargetUnit(), c.switches ? near.unit : far.unit);
    // Survivors would be seen by the next case's hunter and change its first target.
    for (const UnitParts* p : {&far, &hunter, &near}) engine::GameObject::Destroy(*p->root);
    Step();
  }
}

TEST_F(StateMachineTest, PriorityHunterLeavesItsTargetForAPreferredKind) {
  auto priority = [](game::UnitBehaviourStates& s) {
    auto approach = std::make_shared<game::PriorityApproachingTargetState>();
    approach->unitPriorityKeyNames = {"Archer"};
    s.approachingTarget = approach;
  };
  // The swordsman is 4 away and the archer about 7.8, so choosing by distance would give the wrong
  // unit.
  UnitParts near = Spawn(Recipe().Side(1).At({0.f, 0.f, 4.f}));
  UnitParts archer = Spawn(Recipe("Archer").Side(1).At({5.f, 0.f, 6.f}));
  near.agent->SetEnabled(false);
  archer.agent->SetEnabled(false);
  UnitParts hunter = Spawn(Recipe().States(priority));
  // One frame is enough: the preference is applied as the approach begins, not after a search
  // period.
  Step();
  EXPECT_EQ(hunter.behaviour->TargetUnit(), archer.unit) << "the archer is preferred over the nearer swordsman";
  // The cast holds because the recipe put this type into the approach slot.
  auto& approach = static_cast<game::PriorityApproachingTargetState&>(hunter.behaviour->States().ApproachingTarget());
  EXPECT_FALSE(approach.needCheckTarget) << "a preferred target ends the search";
}

TEST_F(StateMachineTest, PriorityAttackerInReachOfAnotherKindGoesForThePreferredOne) {
  // The hunter's pairing: neither slot re-targets to the nearest.
  auto priority = [](game::UnitBehaviourStates& s) {
    auto approach = std::make_shared<game::PriorityApproachingTargetState>();
    approach->unitPriorityKeyNames = {"Healer"};
    s.approachingTarget = approach;
    auto attack = std::make_shared<game::PriorityAttackState>();
    attack->unitPriorityKeyNames = {"Healer"};
    s.attack = attack;
  };
  // Already in reach, so the hunter starts attacking it for want of a preferred unit.
  UnitParts guard = Spawn(Recipe().Side(1).At({0.f, 0.f, 1.2f}));
  UnitParts hunter = Spawn(Recipe().States(priority));
  guard.agent->SetEnabled(false);
  ASSERT_TRUE(StepUntil([&] { return hunter.InAttack(); }, 1.f)) << "no preferred kind around: the guard will do";
  // Appears in the middle of a cycle on the guard, so the change of target has to come from the
  // next entry into the attack.
  UnitParts healer = Spawn(Recipe("Healer").Side(1).At({0.f, 0.f, 7.f}).Heals());
  healer.agent->SetEnabled(false);
  // Taken during the guard's cycle; an unchanged count later proves that the hunter left before
  // another attack stage began.
  const int cycles = hunter.attack->stagesEntered;
  ASSERT_TRUE(StepUntil([&] { return hunter.InApproach(); }, hunter.attack->AttacksInterval() + 0.1f))
      << "the next cycle's entry looks for a preferred kind";
  EXPECT_EQ(hunter.behaviour->TargetUnit(), healer.unit);
  EXPECT_EQ(hunter.attack->stagesEntered, cycles) << "no cycle started on the guard again";
  // The longer wait covers the walk to the healer, which stands 7 from where the hunter started.
  ASSERT_TRUE(StepUntil([&] { return hunter.InAttack(); }, 4.f));
  EXPECT_EQ(hunter.attack->CurrentTarget(), healer.unit);
}

TEST_F(StateMachineTest, BaseDefenderDragsItsMovingTargetAlongAndPutsItBackWhenDone) {
  auto defender = [](game::UnitBehaviourStates& s) {
    s.approachingTarget = std::make_shared<game::ApproachingEnemyStateToBase>();
  };
  // Away from both the spawn point and the enemy, so taking the goal along and putting it back are
  // both visible.
  const engine::Vec3 base{-5.f, 0.f, -5.f};
  UnitParts enemy = Spawn(Recipe().Side(1).At({0.f, 0.f, 8.f}));
  enemy.agent->SetEnabled(false);
  UnitParts king = Spawn(Recipe().States(defender).Target(base));
  // Holds without a step, because the enemy was there before the king was spawned.
  ASSERT_TRUE(king.InApproach());
  EXPECT_FALSE(king.agent->EnableRotation()) << "the agent's own turning is off";
  EXPECT_EQ(king.movingTarget->Position(), enemy.Position());
  // Moved by hand, as the enemy's agent is disabled.
  enemy.unit->UnitTransform().SetPosition({2.f, 0.f, 8.f});
  // The goal is brought up to date at the checkAttackRadiusFrequency rate, so it may lag behind
  // the enemy by up to one period.
  StepSeconds(Settings().Global.checkAttackRadiusFrequency + 0.05f);
  EXPECT_EQ(king.movingTarget->Position(), enemy.Position()) << "it follows the target";
  Kill(enemy);
  // One frame is enough to notice the death, leave the approach and restore the goal.
  Step();
  EXPECT_FALSE(king.InApproach());
  EXPECT_EQ(king.movingTarget->Position(), base) << "back where the base put it";
}

TEST_F(StateMachineTest, WithTheGamesDetectorsADuelEndsAndAWoundedHealerTendsItself) {
  UnitParts a = Spawn(Recipe().Side(0).RealDetector());
  UnitParts b = Spawn(Recipe().Side(1).At({1.f, 0.f, 5.f}).RealDetector());
  // Weakens one side so that the duel ends in time and its winner is known.
  b.health->SetCurrentHealth(20.f);
  ASSERT_TRUE(StepUntil([&] { return !b.Alive(); }, 8.f)) << "they find each other, close in and fight";
  EXPECT_TRUE(a.Alive());
  EXPECT_TRUE(StepUntil([&] { return a.InMoving() || a.InIdle(); }, a.attack->AttacksInterval() + 0.1f));

  UnitParts healer =
      Spawn(Recipe("Healer").At({-6.f, 0.f, 0.f}).Heals().RealDetector().States([](game::UnitBehaviourStates& s) {
        s.attack = std::make_shared<game::HealState>();
      }));
  healer.health->SetCurrentHealth(healer.health->MaxHP() * 0.5f);
  // Both allies are wounded, at 0.5 and 0.9, so the healer has a real choice and must pick the
  // lower ratio, its own.
  a.health->SetCurrentHealth(a.health->MaxHP() * 0.9f);
  ASSERT_TRUE(StepUntil([&] { return healer.InAttack(); }, 2.f));
  EXPECT_EQ(healer.behaviour->TargetUnit(), healer.unit) << "the lowest ratio is its own";
}

}  // namespace
}  // namespace behaviour_tests

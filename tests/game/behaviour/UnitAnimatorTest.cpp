/*
 * Tests how the animator turns state requests into clips, and clip events into damage. Units are
 * spawned in a running match; a request for Attack1 becomes one of the unit's own attacks, and an
 * AttackActionEvent in the playing clip travels through the AttackAction signal to the running
 * attack state. Death is followed through to the object pool, and the content check is exercised
 * on a small controller built here. Results depend on stepped time, so the durations below are
 * chosen to fall clearly before or after each deadline.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/core/Template.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/EditorDebug.h"
#include "tests/game/behaviour/BehaviourTestSupport.h"

namespace behaviour_tests {
namespace {

using testing_support::LogCapture;

// Idle, Run, Death and an Attack1 clip of `length` with events at the given (time, power) pairs.
std::shared_ptr<const engine::AnimatorController> ControllerWithHits(
    const std::string& key, float length, std::initializer_list<std::pair<float, float>> hits) {
  // Clips are named key + "_" + state, the form the duration check looks up: "Dog" with "Attack2"
  // is searched as "Dog_Attack2".
  auto c = std::make_shared<engine::AnimatorController>(key, engine::HumanoidSkeleton::Shared());
  for (const char* state : {"Idle", "Run", "Death"}) {
    c->AddState(state, std::make_shared<engine::AnimationClip>(key + "_" + state, 1.f, true));
  }
  auto attack = std::make_shared<engine::AnimationClip>(key + "_Attack1", length, false);
  for (auto [time, power] : hits) attack->AddEvent("AttackActionEvent", time, power);
  c->AddState("Attack1", attack);
  return c;
}

class UnitAnimatorTest : public BehaviourWorld {
 protected:
  UnitAnimatorTest() { StartMatch(); }
};

TEST_F(UnitAnimatorTest, EachAttackCyclePlaysOneOfTheUnitsAttackAnimations) {
  struct Case {
    std::vector<std::string> attacks;
    std::vector<std::string> expected;
  };
  // An empty attack list falls back to Attack1. A list without Attack1 must never play it,
  // although that is the name requested below.
  for (const Case& c :
       {Case{{}, {"Attack1"}}, Case{{"Attack1", "Attack2", "Attack3"}, {"Attack1", "Attack2", "Attack3"}},
        Case{{"Attack3"}, {"Attack3"}}}) {
    UnitParts unit = Spawn(Recipe());
    unit.animator->attacks = c.attacks;
    unit.animator->Initialize(*unit.unit);
    std::map<std::string, int> played;
    for (int i = 0; i < 300; ++i) {
      unit.animator->SetAnimationState("Attack1");
      ++played[unit.clips->CurrentStateName()];
    }
    // Checked before the lookups below, because played[name] would insert a missing name and
    // change the size.
    ASSERT_EQ(played.size(), c.expected.size());
    for (const std::string& name : c.expected) {
      // Uniform choice: each of n names about 300/n times.
      EXPECT_GT(played[name], 300 / static_cast<int>(c.expected.size()) / 2) << name;
    }
    // Each case builds its own unit, so the old one is removed before the next is spawned.
    engine::GameObject::Destroy(*unit.root);
  }
}

TEST_F(UnitAnimatorTest, OtherStatesPlayByNameWithOrWithoutBlending) {
  UnitParts unit = Spawn(Recipe());
  unit.animator->SetAnimationState("Run");
  EXPECT_EQ(unit.clips->CurrentStateName(), "Run");
  EXPECT_FALSE(unit.clips->IsInTransition());
  unit.animator->transitionDuration = 0.5f;
  unit.animator->SetAnimationState("Idle");
  EXPECT_TRUE(unit.clips->IsInTransition()) << "a transition duration cross-fades";
  // During the cross-fade the state being entered is already reported as the current one.
  EXPECT_EQ(unit.clips->CurrentStateName(), "Idle");
}

TEST_F(UnitAnimatorTest, ClipEventsRaiseAttackActionAndPassTheirPowerToTheAttack) {
  UnitParts attacker = Spawn(Recipe());
  UnitParts victim = Spawn(Recipe().Side(1).At({0.f, 0.f, 1.2f}));
  // Health far above the damage of both hits keeps the victim alive, so the total can be read from
  // what is left.
  victim.health->SetMaxHealth(1000.f);
  victim.health->SetCurrentHealth(1000.f);
  // A power of 0 is an event authored without a value: a full hit.
  attacker.clips->SetController(ControllerWithHits("Swordsman", 0.8f, {{0.2f, 0.5f}, {0.4f, 0.f}}));
  std::vector<float> raised;
  engine::EventConnection listening =
      attacker.animator->AttackAction.Connect([&raised](float power) { raised.push_back(power); });
  ASSERT_TRUE(StepUntil([&] { return attacker.InAttack(); }, 1.f));
  // 0.6 s covers the hits at 0.2 s and 0.4 s and still ends inside the 0.8 s clip.
  StepSeconds(0.6f);
  EXPECT_EQ(raised, (std::vector<float>{0.5f, 1.f}));
  EXPECT_EQ(attacker.attack->hits, (std::vector<float>{0.5f, 1.f}));
  const float damage = attacker.attack->Damage();
  // The powers 0.5 and 1 add up to 1.5 times the attack's damage; the authored 0 would have added
  // nothing had it been taken literally.
  EXPECT_FLOAT_EQ(victim.health->CurrentHealth(), 1000.f - 1.5f * damage);
}

TEST_F(UnitAnimatorTest, HitEventsOutsideAnAttackCycleReachNoAttack) {
  UnitParts unit = Spawn(Recipe());
  ASSERT_FALSE(unit.InAttack());
  // The event is called directly, as a clip would call it, while the unit is in another state.
  unit.animator->AttackActionEvent(1.f);
  EXPECT_TRUE(unit.attack->hits.empty()) << "only the running attack cycle listens";
}

TEST_F(UnitAnimatorTest, DeathReturnsTheBodyToItsPoolAfterTheBodiesLifetime) {
  Settings().Global.deathBodiesLifetime = 1.f;
  engine::GameObject& poolObject = Create("Pool");
  auto& pool = poolObject.AddComponent<engine::ObjectPool>();
  // The template's builder captures the recipe by value, so it does not depend on this local
  // variable when the pool calls it.
  const UnitRecipe recipe = Recipe();
  pool.SetTemplate(std::make_shared<engine::Template>(
      engine::Template{"Test unit", [this, recipe](engine::GameObject& root) { BuildUnit(root, recipe); }}));
  engine::GameObject* root = pool.Spawn({}, engine::Quat::Identity());
  ASSERT_NE(root, nullptr);
  UnitParts unit = Parts(*root);
  Initialize(unit, recipe);
  Step();
  Kill(unit);
  EXPECT_EQ(unit.clips->CurrentStateName(), "Death");
  EXPECT_FALSE(unit.behaviour->Enabled());
  // 0.9 s stays short of the 1 s lifetime; the further 0.2 s below brings the total to 1.1 s and
  // passes it.
  StepSeconds(0.9f);
  EXPECT_TRUE(root->ActiveSelf()) << "the body lies there for deathBodiesLifetime";
  EXPECT_EQ(pool.FreeCount(), 0u);
  StepSeconds(0.2f);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_EQ(pool.FreeCount(), 1u) << "back in the pool";
}

TEST_F(UnitAnimatorTest, ContentCheckReportsMissingAndTooLongAttackClips) {
  game::EditorDebug::SetEnabled(true);
  LogCapture log;
  auto controller = ControllerWithHits("Dog", 0.7f, {{0.3f, 0.f}});
  // A clip exactly as long as the interval is accepted; only a longer one is reported.
  EXPECT_TRUE(game::UnitAnimator::CheckAnimationsDuration(*controller, "Dog", {"Attack1"}, 0.7f));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  // One call reports both problems, the missing Attack2 and the 0.7 s clip against 0.6 s, so the
  // check does not stop at the first.
  EXPECT_FALSE(game::UnitAnimator::CheckAnimationsDuration(*controller, "Dog", {"Attack1", "Attack2"}, 0.6f));
  EXPECT_TRUE(log.Contains("Method FindAnimationClipInAnimator() can't find Dog_Attack2 in Animator",
                           engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("Animation Dog_Attack1 (0.7 s.) larger than Dog's (0.6 s.) AttackInterval value",
                           engine::LogLevel::Warning));
  game::EditorDebug::SetEnabled(false);
  log.Clear();
  // With debugging off the result is still false; only the log entries disappear.
  EXPECT_FALSE(game::UnitAnimator::CheckAnimationsDuration(*controller, "Dog", {"Attack2"}, 0.6f));
  EXPECT_EQ(log.Records().size(), 0u) << "silent in the shipped game";
}

}  // namespace
}  // namespace behaviour_tests

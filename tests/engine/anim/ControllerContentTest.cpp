/*
 * Checks how clips, controllers, override controllers and the registry behave once an animator
 * uses them. The fixture builds a base controller and a variant that replaces one of its clips.
 * Tests hand a controller to the inherited animator with SetController, start a state with Play,
 * advance frames with Step, then read back events, pose and clip time. Bad input is expected to
 * return a failure value or be repaired, and a LogCapture opened beforehand holds the messages
 * that go with it.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimatorControllerRegistry.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace engine;
using anim_test::AnimatorFixture;
using anim_test::MakeClip;
using testing_support::LogCapture;

namespace {

// A unit kind's base controller and its white variant, as content builds them.
class ControllerContentTest : public AnimatorFixture {
 protected:
  std::shared_ptr<AnimationClip> idle = MakeClip("Dog_Idle", 1.f, true);
  std::shared_ptr<AnimationClip> attack = MakeClip("Dog_Attack1", 1.f, false, {{"AttackActionEvent", 0.2f}}, 0.f);
  // The last argument is the head's x, which HeadX() reads back: 2 here against 0 in the base
  // attack, so the pose alone tells which clip is playing. The length differs too, 0.8 against 1.
  std::shared_ptr<AnimationClip> whiteAttack =
      MakeClip("Dog_white_Attack1", 0.8f, false, {{"Swoosh", 0.1f}, {"AttackActionEvent", 0.5f, 0.5f}}, 2.f);
  // Members initialise in declaration order: Base() reads idle and attack, and white needs base,
  // so these must stay below the clips.
  std::shared_ptr<AnimatorController> base = Base();
  std::shared_ptr<AnimatorOverrideController> white =
      std::make_shared<AnimatorOverrideController>("Dog_white_AOC", base);

  ControllerContentTest() { EXPECT_TRUE(white->SetOverride("Dog_Attack1", whiteAttack)); }

  std::shared_ptr<AnimatorController> Base() {
    auto controller = std::make_shared<AnimatorController>("Dog");
    controller->AddState("Idle", idle);
    controller->AddState("Attack1", attack, {.speedParameter = "Attack1SpeedMultiplier"});
    controller->AddState("Attack2", attack);  // two states may share one clip
    return controller;
  }
  static std::vector<std::string> Names(const RuntimeAnimatorController::ClipList& clips) {
    std::vector<std::string> names;
    for (const auto& clip : clips) names.push_back(clip->Name());
    return names;
  }
};

TEST_F(ControllerContentTest, ClipListsNameEachDistinctClipOnce) {
  // Three states but two clips: Attack2 reuses Dog_Attack1, which is listed once.
  EXPECT_EQ(Names(base->Clips()), (std::vector<std::string>{"Dog_Idle", "Dog_Attack1"}));
  EXPECT_EQ(Names(white->Clips()), (std::vector<std::string>{"Dog_Idle", "Dog_white_Attack1"}));
  EXPECT_EQ(base->FindClip("Dog_Attack1"), attack.get());
  // FindClip goes by the names of the clips the variant really plays, while GetOverride takes the
  // base clip's name and falls back to the base clip where nothing replaces it.
  EXPECT_EQ(white->FindClip("Dog_Attack1"), nullptr);
  EXPECT_EQ(white->GetOverride("Dog_Attack1"), whiteAttack.get());
  EXPECT_EQ(white->GetOverride("Dog_Idle"), idle.get());
  animator.SetController(white);
  EXPECT_EQ(Names(animator.Clips()), Names(white->Clips()));
}

TEST_F(ControllerContentTest, OverrideReplacesAClipAndBringsItsOwnEvents) {
  animator.SetController(white);
  ASSERT_TRUE(animator.Play("Attack1"));
  EXPECT_FLOAT_EQ(animator.CurrentClipLength(), 0.8f);
  // Sixty frames of 1/60 s run past the 0.8 s clip, so both events have fired and the head holds
  // the final pose.
  Step(60);
  ASSERT_EQ(HeardNames(), (std::vector<std::string>{"Swoosh", "AttackActionEvent"}));
  EXPECT_FLOAT_EQ(heard[1].floatParameter, 0.5f);
  EXPECT_FLOAT_EQ(heard[1].time, 0.5f);
  EXPECT_FLOAT_EQ(HeadX(), 2.f);
  // Both states that shared the base clip now play the replacement.
  heard.clear();
  ASSERT_TRUE(animator.Play("Attack2"));
  Step(60);
  EXPECT_EQ(Heard("Swoosh"), 1);
}

TEST_F(ControllerContentTest, OverridingAClipTheBaseLacksIsRefused) {
  LogCapture log;
  EXPECT_FALSE(white->SetOverride("Cat_Attack1", whiteAttack));
  EXPECT_TRUE(log.Contains("base controller 'Dog' has no clip 'Cat_Attack1'"));
  // Null counts as success here: it drops the replacement that the fixture's constructor set.
  EXPECT_TRUE(white->SetOverride("Dog_Attack1", nullptr));
  EXPECT_EQ(white->GetOverride("Dog_Attack1"), attack.get()) << "null restores the original";
}

TEST_F(ControllerContentTest, SwappingToAVariantOfTheSameBaseKeepsTheMoment) {
  animator.SetController(base);
  animator.SetFloat("Attack1SpeedMultiplier", 1.5f);
  ASSERT_TRUE(animator.Play("Attack1"));
  Step(6);  // 0.15 s of clip time
  const float time = animator.NormalizedTime();
  animator.SetController(white);
  EXPECT_TRUE(animator.IsInState("Attack1"));
  // Seconds are kept, not the fraction: 0.15 of the 1 s base clip becomes 0.15 / 0.8 = 0.1875 of
  // the replacement.
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), time * 1.f / 0.8f) << "same seconds into the replacement";
  EXPECT_FLOAT_EQ(animator.GetFloat("Attack1SpeedMultiplier"), 1.5f);
  // No Step has run since the swap, so the new clip's pose must already be in place.
  EXPECT_FLOAT_EQ(HeadX(), 2.f);

  auto other = ControllerOf({MakeClip("Spin", 1.f, true)}, "Other");
  animator.SetController(other);
  EXPECT_TRUE(animator.IsInState("Spin")) << "a different controller starts over";
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.f);
}

TEST_F(ControllerContentTest, RegistryLoadsControllersByResourcePath) {
  AnimatorControllerRegistry::Register("Dog_white_AOC", white);
  // The key is the path given here, not the controller's own name, which is "Dog".
  AnimatorControllerRegistry::Register("Dog_black_AOC", base);
  EXPECT_TRUE(AnimatorControllerRegistry::Contains("Dog_white_AOC"));
  EXPECT_EQ(AnimatorControllerRegistry::Load("Dog_white_AOC"), white);
  animator.SetController(AnimatorControllerRegistry::Load("Dog_black_AOC"));
  EXPECT_EQ(animator.Controller(), base);

  LogCapture log;
  EXPECT_EQ(AnimatorControllerRegistry::Load("Cat_white_AOC"), nullptr);
  EXPECT_TRUE(log.Contains("Animator controller 'Cat_white_AOC' is not registered"));
  // Registering null must leave no entry, or Contains would promise a controller that Load cannot
  // give.
  AnimatorControllerRegistry::Register("Broken", nullptr);
  EXPECT_FALSE(AnimatorControllerRegistry::Contains("Broken"));
  // The registry is reached through static calls and outlives the fixture, so entries left behind
  // would still be there for later tests in the same process.
  AnimatorControllerRegistry::Unregister("Dog_white_AOC");
  AnimatorControllerRegistry::Unregister("Dog_black_AOC");
  EXPECT_FALSE(AnimatorControllerRegistry::Contains("Dog_white_AOC"));
}

TEST_F(ControllerContentTest, OverrideWithoutBasePlaysNothing) {
  LogCapture log;
  auto orphan = std::make_shared<AnimatorOverrideController>("Orphan_AOC", nullptr);
  EXPECT_FALSE(orphan->Playable());
  animator.SetController(orphan);
  EXPECT_FALSE(animator.HasController());
  EXPECT_TRUE(log.Contains("'Orphan_AOC' has nothing to play"));
}

TEST_F(ControllerContentTest, BadContentIsLoggedAndRepaired) {
  LogCapture log;
  AnimationClip zero("Zero", 0.f, false);
  EXPECT_FLOAT_EQ(zero.Length(), 1.f);
  zero.AddEvent("Late", 3.f);
  EXPECT_FLOAT_EQ(zero.Events().at(0).time, 1.f);
  zero.AddKey(JointIndex(HumanoidJoint::Head), 1.5f, {});
  EXPECT_FLOAT_EQ(zero.FindTrack(JointIndex(HumanoidJoint::Head))->Keys().at(0).time, 1.f);
  auto controller = std::make_shared<AnimatorController>("Bad");
  EXPECT_EQ(controller->AddState("Empty", nullptr), -1);
  EXPECT_GE(controller->AddState("Idle", idle), 0);
  EXPECT_EQ(controller->AddState("Idle", idle), -1);
  EXPECT_EQ(controller->AddState("Run", idle, {.layer = 2}), -1);
  auto tooFar = std::make_shared<AnimationClip>("TooFar", 1.f, true);
  tooFar->AddKey(40, 0.f, {});
  controller->AddState("TooFar", tooFar);
  // One error each for the zero length, the late event, the late key, the null clip, the second
  // "Idle", layer 2 and joint 40. The first "Idle" adds none.
  EXPECT_EQ(log.Count(LogLevel::Error), 7);
  EXPECT_TRUE(log.Contains("animates joint 40"));
  animator.SetController(controller);
  // The stray joint costs an error, not the state: it still plays, and the pose keeps the
  // skeleton's size instead of growing to reach joint 40.
  ASSERT_TRUE(animator.Play("TooFar"));
  EXPECT_EQ(animator.CurrentPose().JointCount(), static_cast<std::size_t>(HumanoidSkeleton::kJointCount));
}

}  // namespace

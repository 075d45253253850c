/*
 * Checks an animator's playback through its public queries: starting, playing and fading between
 * states, float parameters, layers and the cached pose. The fixture supplies an animator with a
 * two-state controller, and tests that need something else set another controller or none. Because
 * the clips hold the head at different x positions, HeadX shows how far a blend has come. Steps
 * without a given duration last 1/60 s, so frame counts stand for exact times.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimatorNameHash.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace engine;
using anim_test::AnimatorFixture;
using anim_test::MakeClip;
using testing_support::LogCapture;

namespace {

// The base class is built first, so the animator exists by the time the constructor body gives it
// the controller.
class AnimatorPlaybackTest : public AnimatorFixture {
 protected:
  // Idle holds the head at x = 0, Run at x = 1.
  std::shared_ptr<AnimatorController> controller = ControllerOf(
      {MakeClip("Idle", 1.f, true, {{"IdleTick", 0.3f}}, 0.f), MakeClip("Run", 2.f, true, {{"Footfall", 0.1f}}, 1.f)});
  AnimatorPlaybackTest() { animator.SetController(controller); }
};

TEST_F(AnimatorPlaybackTest, StartsInTheDefaultStateWithTheControllersQueries) {
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(animator.CurrentClipLength(), 1.f);
  // The last argument is a fraction of the clip, not seconds: 0.25 of Run's 2 s starts it at 0.5
  // s.
  ASSERT_TRUE(animator.Play("Run", 0, 0.25f));
  EXPECT_FLOAT_EQ(animator.CurrentClipLength(), 2.f);
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
  Step(1, 1.5f);  // 0.5 s + 1.5 s: one loop done, back at the start
  // Normalized time keeps counting past a loop instead of wrapping: 2 s into a 2 s clip reads 1,
  // not 0.
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.f);
  EXPECT_FALSE(animator.IsInState("Run", 1)) << "no such layer";
  EXPECT_EQ(animator.LayerCount(), 1);
}

TEST_F(AnimatorPlaybackTest, CrossFadeEndsInTheTargetAndBlendsPoses) {
  ASSERT_TRUE(animator.CrossFade("Run", 0.5f));  // half of Idle's 1 s clip
  // The target counts as the current state from the moment the fade begins, while the pose still
  // comes wholly from Idle.
  EXPECT_TRUE(animator.IsInState("Run"));
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_FLOAT_EQ(HeadX(), 0.f);
  Step(15);  // a quarter second: halfway
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_NEAR(HeadX(), 0.5f, 0.02f);
  // That makes 31 frames, about 0.517 s, one more than the 0.5 s fade needs so that rounding
  // cannot leave it unfinished.
  Step(16);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_TRUE(animator.IsInState("Run"));
  EXPECT_FLOAT_EQ(HeadX(), 1.f);
  // Idle kept playing under the fade (past its 0.3 s event) but only Run spoke.
  EXPECT_EQ(HeardNames(), std::vector<std::string>{"Footfall"});
}

TEST_F(AnimatorPlaybackTest, CrossFadesInFixedTimeAndPlaysAtOnceWithoutDuration) {
  ASSERT_TRUE(animator.CrossFadeInFixedTime("Run", 0.1f));
  // Here the duration is in seconds: 3 frames are 0.05 s of the 0.1 s fade, and 7 frames, about
  // 0.117 s, are past its end.
  Step(3);
  EXPECT_TRUE(animator.IsInTransition());
  Step(4);
  EXPECT_FALSE(animator.IsInTransition());
  ASSERT_TRUE(animator.CrossFade("Idle", 0.f));
  EXPECT_FALSE(animator.IsInTransition());
  // No step comes between, so the switch must show in the pose at once.
  EXPECT_FLOAT_EQ(HeadX(), 0.f);
}

TEST_F(AnimatorPlaybackTest, UnknownStateOrLayerIsLoggedAndKeepsTheCurrentState) {
  ASSERT_TRUE(animator.Play("Run"));
  Step(30);
  // Taken half a second into Run, so a failed call that restarted the state would show up as a
  // changed time.
  const float time = animator.NormalizedTime();
  LogCapture log;
  EXPECT_FALSE(animator.Play("Fly"));
  EXPECT_FALSE(animator.CrossFade("Fly", 0.5f));
  EXPECT_FALSE(animator.Play("Idle", 3));
  EXPECT_TRUE(log.Contains("has no state 'Fly' in layer 0"));
  EXPECT_TRUE(log.Contains("has no layer 3"));
  // The record's context is the name of the object that carries the animator.
  EXPECT_EQ(log.Records().front().context, "Figure");
  EXPECT_TRUE(animator.IsInState("Run"));
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), time);
}

TEST_F(AnimatorPlaybackTest, WithoutControllerEverythingQuietlyFails) {
  animator.SetController(nullptr);
  LogCapture log;
  EXPECT_FALSE(animator.Play("Idle"));
  EXPECT_FALSE(animator.IsInState("Idle"));
  EXPECT_EQ(animator.CurrentStateName(), "");
  EXPECT_FLOAT_EQ(animator.CurrentClipLength(), 0.f);
  EXPECT_TRUE(animator.Clips().empty());
  EXPECT_EQ(animator.GetSkeleton(), nullptr);
  Step(10);
  EXPECT_TRUE(heard.empty());
  // Having no controller is a valid condition, so the calls above report failure by their return
  // values and log nothing.
  EXPECT_EQ(log.Records().size(), 0u);
}

TEST_F(AnimatorPlaybackTest, FloatParametersByNameAndIdAndUnknownOnesLoggedOnce) {
  auto withParameter = std::make_shared<AnimatorController>("WithSight");
  withParameter->AddParameter("SightDirectionX", 0.f);
  withParameter->AddState("Idle", MakeClip("Idle", 1.f, true));
  animator.SetController(withParameter);
  animator.SetFloat("SightDirectionX", -1.f);
  // A hashed name and ParameterId reach the same parameter as the name itself, so a value set one
  // way can be read another.
  EXPECT_FLOAT_EQ(animator.GetFloat(AnimatorNameHash("SightDirectionX")), -1.f);
  animator.SetFloat(Animator::ParameterId("SightDirectionX"), 0.5f);
  EXPECT_FLOAT_EQ(animator.GetFloat("SightDirectionX"), 0.5f);

  LogCapture log;
  for (int frame = 0; frame < 5; ++frame) animator.SetFloat("SightDirectionZ", 1.f);
  EXPECT_FLOAT_EQ(animator.GetFloat("SightDirectionZ"), 0.f);
  // Five sets and one get of the same unknown name leave one error, which keeps a mistake repeated
  // every frame from flooding the log.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("has no float parameter 'SightDirectionZ'"));
}

TEST_F(AnimatorPlaybackTest, UpperLayerOverridesOnlyTheJointsItAnimates) {
  auto layered = ControllerOf({MakeClip("Idle", 1.f, true, {}, 0.f)}, "Layered");
  const int upper = layered->AddLayer("Arms");
  auto wave = std::make_shared<AnimationClip>("Wave", 1.f, true);
  // Wave keys the right hand alone, so the upper layer has nothing to say about the head or the
  // feet.
  wave->AddKey(JointIndex(HumanoidJoint::RightHand), 0.f, {0.3f, 1.2f});
  wave->AddEvent("Waved", 0.1f);
  layered->AddState("Wave", wave, {.layer = upper});
  animator.SetController(layered);
  EXPECT_EQ(animator.LayerCount(), 2);
  EXPECT_EQ(animator.CurrentStateName(upper), "Wave") << "every layer starts in its first state";
  Step(10);
  const Pose& pose = animator.CurrentPose();
  EXPECT_EQ(pose.Joint(JointIndex(HumanoidJoint::RightHand)), Vec2(0.3f, 1.2f));
  EXPECT_FLOAT_EQ(HeadX(), 0.f);
  // Neither layer's clip keys the left foot, so it falls back to the skeleton's rest position.
  EXPECT_EQ(pose.Joint(JointIndex(HumanoidJoint::LeftFoot)), HumanoidSkeleton::RestPosition(HumanoidJoint::LeftFoot));
  // Upper layers fire events too: ten frames are about 0.167 s, past the event at 0.1 s.
  EXPECT_EQ(Heard("Waved"), 1);
  EXPECT_FALSE(animator.Play("Idle", upper)) << "states belong to their layer";
}

TEST_F(AnimatorPlaybackTest, PoseIsResampledOnlyAfterThePlaybackMoves) {
  auto moving = std::make_shared<AnimationClip>("Walk", 1.f, true);
  moving->AddKey(JointIndex(HumanoidJoint::Head), 0.f, {0.f, 1.f});
  // The head moves from x = 0 to x = 1 over one second, so x equals the time played: 15 frames
  // give 0.25 and 30 give 0.5.
  moving->AddKey(JointIndex(HumanoidJoint::Head), 1.f, {1.f, 1.f});
  animator.SetController(ControllerOf({moving}, "Walker"));
  Step(15);
  const Pose* first = &animator.CurrentPose();
  const float x = HeadX();
  EXPECT_NEAR(x, 0.25f, 1e-4f);
  // Comparing addresses shows that CurrentPose returns a reference to one stored pose, so a caller
  // who needs an older pose after a step must copy it.
  EXPECT_EQ(&animator.CurrentPose(), first) << "the same cached pose, no copy";
  EXPECT_FLOAT_EQ(HeadX(), x);
  Step(15);
  EXPECT_NEAR(HeadX(), 0.5f, 1e-4f);
}

}  // namespace

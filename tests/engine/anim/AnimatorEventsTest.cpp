#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace engine;
using anim_test::AnimatorFixture;
using anim_test::MakeClip;

namespace {

class AnimatorEventsTest : public AnimatorFixture {};

TEST_F(AnimatorEventsTest, EventsAtTheStartAndTheEndFireOncePerLoop) {
  struct Case {
    bool loop;
    int startCount;  // after 100 frames (1.67 s) of a 0.5 s clip
    int endCount;
  };
  for (const Case& c : {Case{true, 4, 3}, Case{false, 1, 1}}) {
    SCOPED_TRACE(c.loop ? "looping" : "once");
    heard.clear();
    animator.SetController(ControllerOf({MakeClip("Swing", 0.5f, c.loop, {{"Start", 0.f}, {"End", 0.5f}})}));
    Step(100);
    EXPECT_EQ(Heard("Start"), c.startCount);
    EXPECT_EQ(Heard("End"), c.endCount);
    if (c.loop) {
      // Each loop's end comes before the next loop's start.
      EXPECT_EQ(HeardNames(), (std::vector<std::string>{"Start", "End", "Start", "End", "Start", "End", "Start"}));
    }
  }
}

TEST_F(AnimatorEventsTest, LargeStepsFireEachPassedEventOnce) {
  struct Case {
    std::vector<float> steps;
    int hits;  // event at 0.25 s of a looping 1 s clip
  };
  const Case cases[] = {
      {{0.2f}, 0},              // not reached
      {{0.25f}, 1},             // landing on it
      {{0.25f, 0.1f}, 1},       // and leaving it: no second report
      {{0.2f, 0.2f}, 1},        // jumped over
      {{0.9f, 0.4f}, 2},        // once in the first pass, again after the wrap
      {{2.6f}, 3},              // one frame spanning two loops and a bit
      {{0.5f, 0.5f, 0.5f}, 2},  // frame boundary exactly at the loop's end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.steps));
    heard.clear();
    animator.SetController(ControllerOf({MakeClip("Idle", 1.f, true, {{"Hit", 0.25f, 0.5f}})}));
    for (float step : c.steps) Step(1, step);
    EXPECT_EQ(Heard("Hit"), c.hits);
    for (const auto& e : heard) EXPECT_FLOAT_EQ(e.floatParameter, 0.5f);
  }
}

TEST_F(AnimatorEventsTest, TripleTimeScaleSkipsNothing) {
  auto count = [this](float timeScale, int frames) {
    heard.clear();
    Time::SetTimeScale(timeScale);
    animator.SetController(ControllerOf({MakeClip("Run", 0.3f, true, {{"StepL", 0.1f}, {"StepR", 0.2f}})}));
    Step(frames);
    return std::make_pair(Heard("StepL"), Heard("StepR"));
  };
  const auto normal = count(1.f, 180);  // 3 s of game time
  const auto fast = count(3.f, 60);     // the same 3 s
  EXPECT_EQ(normal, std::make_pair(10, 10));
  EXPECT_EQ(fast, normal);
}

TEST_F(AnimatorEventsTest, SpeedMultipliersScaleTheTimeToAnEvent) {
  struct Case {
    float parameter;
    float globalSpeed;
    int frames;  // until the event at 0.6 s fires
  };
  auto clip = MakeClip("Attack1", 1.f, false, {{"AttackActionEvent", 0.6f}});
  auto controller = std::make_shared<AnimatorController>("Speeds");
  controller->AddState("Attack1", clip, {.speedParameter = "Attack1SpeedMultiplier"});
  EXPECT_FLOAT_EQ(controller->Parameters().at(0).defaultValue, 1.f) << "a speed parameter defaults to 1";
  for (const Case& c : {Case{1.f, 1.f, 36}, Case{2.f, 1.f, 18}, Case{1.f, 2.f, 18}, Case{2.f, 0.5f, 36}}) {
    SCOPED_TRACE(::testing::Message() << "parameter " << c.parameter << " speed " << c.globalSpeed);
    heard.clear();
    animator.SetController(nullptr);
    animator.SetController(controller);
    animator.SetFloat("Attack1SpeedMultiplier", c.parameter);
    animator.SetSpeed(c.globalSpeed);
    int frames = 0;
    while (heard.empty() && frames < 200) {
      Step();
      ++frames;
    }
    EXPECT_NEAR(frames, c.frames, 1);
  }
}

TEST_F(AnimatorEventsTest, ReplayingTheCurrentStateRestartsItsEvents) {
  animator.SetController(ControllerOf({MakeClip("Attack1", 1.f, false, {{"Hit", 0.f}})}));
  Step(90);
  ASSERT_EQ(Heard("Hit"), 1);
  ASSERT_FLOAT_EQ(animator.NormalizedTime(), 1.f);
  // A new attack cycle plays the same state again: it must start over.
  ASSERT_TRUE(animator.Play("Attack1"));
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.f);
  Step();
  EXPECT_EQ(Heard("Hit"), 2);
}

TEST_F(AnimatorEventsTest, DisabledAnimatorNeitherAdvancesNorFires) {
  animator.SetController(ControllerOf({MakeClip("Idle", 1.f, true, {{"Tick", 0.5f}})}));
  Step(10);
  const float before = animator.NormalizedTime();
  animator.SetEnabled(false);
  Step(120);
  EXPECT_EQ(Heard("Tick"), 0);
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), before);
  animator.SetEnabled(true);
  Step(30);
  EXPECT_EQ(Heard("Tick"), 1);
}

TEST_F(AnimatorEventsTest, ListenerThatRestartsTheLayerDropsTheRestOfThatStep) {
  auto controller = ControllerOf({MakeClip("Combo", 1.f, false, {{"First", 0.1f}, {"Second", 0.2f}}),
                                  MakeClip("Recoil", 1.f, false, {{"Recoiled", 0.f}})});
  animator.SetController(controller);
  EventConnection replay = animator.EventFired().Connect([this](const AnimationEvent& e) {
    if (e.functionName == "First") animator.Play("Recoil");
  });
  Step(1, 0.5f);
  EXPECT_EQ(HeardNames(), std::vector<std::string>{"First"});
  EXPECT_TRUE(animator.IsInState("Recoil"));
  Step();
  EXPECT_EQ(HeardNames(), (std::vector<std::string>{"First", "Recoiled"}));
}

TEST_F(AnimatorEventsTest, ListenerThatRemovesTheControllerEndsTheStepSafely) {
  // Only this animator holds the controller: removing it frees the clip being stepped.
  animator.SetController(ControllerOf({MakeClip("Death", 1.f, false, {{"Fall", 0.1f}, {"Land", 0.2f}})}));
  EventConnection drop =
      animator.EventFired().Connect([this](const AnimationEvent&) { animator.SetController(nullptr); });
  std::string heardLast;  // a listener after the one that dropped it still reads the event
  EventConnection last = animator.EventFired().Connect([&](const AnimationEvent& e) { heardLast = e.functionName; });
  Step(1, 0.5f);
  EXPECT_EQ(HeardNames(), std::vector<std::string>{"Fall"});
  EXPECT_EQ(heardLast, "Fall");
  EXPECT_FALSE(animator.HasController());
  EXPECT_TRUE(animator.CurrentPose().Empty());
}

}  // namespace

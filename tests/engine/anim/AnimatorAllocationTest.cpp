/*
 * Checks that a crowd of animators can be stepped without touching the heap. All of them share one
 * controller with a looping run and a single attack, and are set up and stepped before counting
 * starts. The counted loop then mixes parameter changes, fades, restarts, event firing and pose
 * sampling.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;
using anim_test::MakeClip;

namespace {

class AnimatorAllocationTest : public testing_support::TestWorld {};

TEST_F(AnimatorAllocationTest, SteppingManyAnimatorsAllocatesNothing) {
  auto controller = std::make_shared<AnimatorController>("Crowd");
  controller->AddState("Run", MakeClip("Run", 0.4f, true, {{"Footfall", 0.1f}, {"Footfall", 0.3f}}, 1.f),
                       {.speedParameter = "RunSpeedMultiplier"});
  controller->AddState("Attack1", MakeClip("Attack1", 0.3f, false, {{"AttackActionEvent", 0.15f}}),
                       {.speedParameter = "Attack1SpeedMultiplier"});
  const std::uint32_t attackSpeed = Animator::ParameterId("Attack1SpeedMultiplier");

  constexpr int kAnimators = 200;
  std::vector<Animator*> animators;
  std::vector<EventConnection> listeners;
  long hits = 0;
  for (int i = 0; i < kAnimators; ++i) {
    Animator& animator = Create("Unit").AddComponent<Animator>();
    animator.SetController(controller);
    listeners.push_back(animator.EventFired().Connect([&hits](const AnimationEvent&) { ++hits; }));
    animators.push_back(&animator);
  }
  // Two steps before counting let first-use allocations happen outside the measured part.
  Step(2);

  testing_support::AllocationCounter::Start();
  for (int frame = 0; frame < 300; ++frame) {
    for (int i = 0; i < kAnimators; ++i) {
      Animator& animator = *animators[static_cast<std::size_t>(i)];
      animator.SetFloat(attackSpeed, 1.f + 0.01f * static_cast<float>(i % 7));
      // Adding i staggers the crowd: in any frame 5 of the 200 start an attack, and each returns
      // to Run 20 frames, or 1 s, later.
      if ((frame + i) % 40 == 0) animator.CrossFade("Attack1", 0.3f);
      if ((frame + i) % 40 == 20) animator.Play("Run");
      animator.Advance(3.f / 60.f);
      if (i % 2 == 0) animator.CurrentPose();
    }
  }
  // Counting ends before the expectations, so their own work is not included.
  const long allocations = testing_support::AllocationCounter::Stop();
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(hits, kAnimators * 10) << "the loop did fire events";
}

}  // namespace

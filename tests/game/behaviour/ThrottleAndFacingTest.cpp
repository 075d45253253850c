/*
 * Checks static helpers of StateUnitBehaviour: LoopCheck, which limits how often a condition is
 * evaluated, and the facing test, which compares two vectors after rounding. The loop tests step
 * the world one frame at a time and own the timer, because LoopCheck keeps its progress in the
 * caller's variable. The facing test needs no world and runs from a table of vector pairs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/units/StateUnitBehaviour.h"
#include "tests/support/TestWorld.h"

namespace behaviour_tests {
namespace {

using game::StateUnitBehaviour;

class LoopCheckTest : public testing_support::TestWorld {};

TEST_F(LoopCheckTest, ChecksOnTheFirstCallThenOncePerPeriodWhateverTheAnswer) {
  constexpr float kPeriod = 0.1f;  // six frames of 1/60 s
  struct Case {
    bool answer;
  };
  for (Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.answer);
    float timer = kPeriod;  // as the states set it on entry
    int evaluations = 0;
    std::vector<int> trueFrames;
    for (int frame = 0; frame < 20; ++frame) {
      Step();
      if (StateUnitBehaviour::LoopCheck(
              [&] {
                ++evaluations;
                return c.answer;
              },
              kPeriod, timer)) {
        trueFrames.push_back(frame);
      }
    }
    // Evaluated at frame 0, then once the accumulated time reaches the period again.
    EXPECT_EQ(evaluations, 3);
    // The next evaluation would fall on frame 21, past the 20 frames run. A false answer still
    // gives three evaluations, so the timer restarts whatever the condition says.
    EXPECT_EQ(trueFrames, c.answer ? (std::vector<int>{0, 7, 14}) : std::vector<int>{});
  }
}

TEST_F(LoopCheckTest, RunsFasterInGameTimeAtHigherGameSpeed) {
  float timer = 0.f;
  int evaluations = 0;
  engine::Time::SetTimeScale(3.f);
  // Twelve frames at 3x make 12 x 0.05 = 0.6 s of game time; at normal speed they would make 0.2
  // s, room for one period of 0.15 s.
  for (int frame = 0; frame < 12; ++frame) {
    Step();
    StateUnitBehaviour::LoopCheck([&] { return ++evaluations > 0; }, 0.15f, timer);
  }
  engine::Time::SetTimeScale(1.f);
  EXPECT_EQ(evaluations, 3) << "0.15 s of game time pass in three real frames at 3x";
}

TEST(FacingTest, ComponentsAreComparedRoundedToOneDecimalHalfToEven) {
  struct Case {
    engine::Vec3 forward;
    engine::Vec3 direction;
    bool faces;
  };
  const Case cases[] = {
      {{0.f, 0.f, 1.f}, {0.f, 0.f, 1.f}, true},
      {{0.f, 0.f, 1.f}, {0.04f, 0.f, 0.999f}, true},     // within the rounding
      {{0.f, 0.f, 1.f}, {0.06f, 0.f, 0.998f}, false},    // 0.06 rounds to 0.1
      {{0.25f, 0.f, 0.968f}, {0.2f, 0.f, 0.98f}, true},  // 0.25 rounds down to the even 0.2
      {{0.25f, 0.f, 0.968f}, {0.3f, 0.f, 0.954f}, false},
      {{0.75f, 0.f, 0.661f}, {0.8f, 0.f, 0.6f}, false},  // 0.661 -> 0.7, 0.6 stays
      {{0.75f, 0.f, 0.65f}, {0.8f, 0.f, 0.6f}, true},    // 0.75 -> 0.8; 0.65f is below the half -> 0.6
      {{-0.25f, 0.f, 0.968f}, {-0.2f, 0.f, 0.98f}, true},
      {{1.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StateUnitBehaviour::IsFacingDirection(c.forward, c.direction), c.faces)
        << c.forward.x << "," << c.forward.z << " vs " << c.direction.x << "," << c.direction.z;
  }
  // 0.25 and 0.75 are exact in binary, so these are true ties: 2.5 tenths goes to the even 2, 7.5
  // tenths to the even 8.
  EXPECT_FLOAT_EQ(StateUnitBehaviour::RoundToTenth(0.25f), 0.2f);
  EXPECT_FLOAT_EQ(StateUnitBehaviour::RoundToTenth(0.75f), 0.8f);
  EXPECT_FLOAT_EQ(StateUnitBehaviour::RoundToTenth(-0.75f), -0.8f);
  EXPECT_FLOAT_EQ(StateUnitBehaviour::RoundToTenth(0.349f), 0.3f);
}

}  // namespace
}  // namespace behaviour_tests

/*
 * Tests small helpers: random picks without repeats, a component that follows a target, and one
 * that spins its object. The pick tests seed the generator and sort the results, because the order
 * of a draw is not fixed, only its contents. The component tests move objects, step the world and
 * compare positions or angles, so they show what a whole frame does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/core/ArrayExtensions.h"
#include "game/core/ConstantRotation.h"
#include "game/core/SimpleFollowTo.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace game;
using testing_support::TestWorld;

namespace {

// Takes the list by value, so the caller's order is left as drawn.
std::vector<int> Sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(ArrayExtensionsTest, DrawsDistinctValuesInRange) {
  Random::Seed(3);
  // Drawing five out of five leaves only one possible set, so the sorted result can be compared
  // exactly.
  EXPECT_EQ(Sorted(ArrayExtensions::GetArrayWithRandomNonReccuringValuesFromZeroToRange(5, 5)),
            (std::vector<int>{0, 1, 2, 3, 4}));
  for (int i = 0; i < 50; ++i) {
    auto picks = ArrayExtensions::GetArrayWithRandomNonReccuringValuesFromZeroToRange(10, 4);
    ASSERT_EQ(picks.size(), 4u);
    auto s = Sorted(picks);
    // In a sorted list equal values are neighbours, so finding no adjacent pair proves that the
    // picks are distinct.
    EXPECT_EQ(std::adjacent_find(s.begin(), s.end()), s.end());
    EXPECT_GE(s.front(), 0);
    EXPECT_LT(s.back(), 10);
  }
  EXPECT_EQ(ArrayExtensions::GetArrayFilledOrdinalNums(3), (std::vector<int>{0, 1, 2}));
}

TEST(ArrayExtensionsTest, ClampsTheCountAndHonoursTheCondition) {
  std::vector<int> three{7, 8, 9};
  EXPECT_EQ(Sorted(ArrayExtensions::GetRandomNonRepeatingValues(three, 10)), three);
  EXPECT_TRUE(ArrayExtensions::GetRandomNonRepeatingValues(three, -1).empty());
  // Three are asked for but only 7 and 9 meet the condition; the result comes out shorter instead
  // of being topped up with the 8.
  auto odd = ArrayExtensions::GetRandomNonRepeatingValues<int>(three, 3, [](const int& v) { return v % 2 == 1; });
  EXPECT_EQ(Sorted(odd), (std::vector<int>{7, 9}));
}

TEST(ArrayExtensionsTest, EveryOrderIsPossible) {
  // A biased shuffle would miss some of the six orders of three elements.
  Random::Seed(11);
  std::vector<std::vector<int>> seen;
  // If the six orders are equally likely, the chance of missing a given one in 600 draws is
  // (5/6)^600, about 1 in 10^47, so a missing order points to the shuffle and not to luck.
  for (int i = 0; i < 600; ++i) {
    auto order = ArrayExtensions::GetRandomNonRepeatingValues(std::vector<int>{0, 1, 2}, 3);
    if (std::find(seen.begin(), seen.end(), order) == seen.end()) seen.push_back(order);
  }
  EXPECT_EQ(seen.size(), 6u);
}

class SceneUtilitiesTest : public TestWorld {};

TEST_F(SceneUtilitiesTest, FollowerKeepsItsOffsetFromTheNewTarget) {
  GameObject& target = Create("target");
  target.GetTransform().SetPosition({5, 0, 0});
  GameObject& bar = Create("bar");
  bar.GetTransform().SetPosition({5, 2, 0});
  auto& follow = bar.AddComponent<SimpleFollowTo>();
  // The offset is taken at this call: the bar stands 2 above the target, so (0, 2, 0) is kept and
  // a target at (8, 0, 3) puts the bar at (8, 2, 3).
  follow.SetTarget(target.GetTransform());
  target.GetTransform().SetPosition({8, 0, 3});
  Step();
  EXPECT_EQ(bar.GetTransform().Position(), (Vec3{8, 2, 3}));
}

TEST_F(SceneUtilitiesTest, FollowerFollowsAMoveAboveItsTargetAndReturnsWhenMovedItself) {
  GameObject& unit = Create("unit");
  GameObject& model = GameObject::Create("model", &unit.GetTransform());
  GameObject& bar = Create("bar");
  bar.GetTransform().SetPosition({0, 2, 0});
  bar.AddComponent<SimpleFollowTo>().SetTarget(model.GetTransform());
  Step();
  EXPECT_EQ(bar.GetTransform().Position(), (Vec3{0, 2, 0}));
  unit.GetTransform().SetPosition({4, 0, 1});  // the target moves only through its parent
  Step();
  EXPECT_EQ(bar.GetTransform().Position(), (Vec3{4, 2, 1}));
  // The bar is moved while its target rests. It has to return, so the follower must notice more
  // than changes of the target.
  bar.GetTransform().SetPosition({9, 9, 9});
  Step();
  EXPECT_EQ(bar.GetTransform().Position(), (Vec3{4, 2, 1}));
  GameObject& other = Create("other");
  other.GetTransform().SetPosition({-3, 0, 0});
  // The bar is at (4, 2, 1) now; taking a new offset here would leave it there, while the old one
  // gives (-3, 2, 0).
  bar.GetComponent<SimpleFollowTo>()->target = other.GetTransform();  // set directly, as templates do: same offset
  Step();
  EXPECT_EQ(bar.GetTransform().Position(), (Vec3{-3, 2, 0}));
  unit.GetTransform().SetPosition({0, 0, 0});  // the old target no longer pulls
  Step();
  EXPECT_EQ(bar.GetTransform().Position(), (Vec3{-3, 2, 0}));
}

TEST_F(SceneUtilitiesTest, ConstantRotationTurnsPerFrame) {
  GameObject& spinner = Create("spinner");
  spinner.AddComponent<ConstantRotation>().speed = {0, 10, 0};
  // The speed is in degrees per frame with no frame time in it: 9 steps of 10 make 90. The
  // tolerance takes up float error.
  Step(9);
  EXPECT_NEAR(spinner.GetTransform().EulerAngles().y, 90.f, 1e-2f);
}

}  // namespace

/*
 * Checks that world poses follow from chains of parents, that world positions are written back
 * correctly as local ones, and that a change of parent keeps either the world or the local pose.
 * Two suites without a fixture cover the quaternion helpers and the seeded random source. Expected
 * values are worked out by hand where the angles are quarter turns, and rebuilt from the parent's
 * pose or from separate getters where they are not.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"
#include "tests/support/VecExpect.h"

using namespace engine;
using testing_support::ExpectNear;
using testing_support::TestWorld;

namespace {

class TransformTest : public TestWorld {};

TEST_F(TransformTest, ChildWorldPoseComposesParent) {
  GameObject& parent = Create("parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
  parent.GetTransform().SetLocalScale({2, 2, 2});
  GameObject& child = GameObject::Create("child", &parent.GetTransform());
  child.GetTransform().SetLocalPosition({0, 0, 1});
  // +z local of a parent turned 90 degrees about y points along +x; scale 2.
  ExpectNear(child.GetTransform().Position(), {12, 0, 0});
  ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
  child.GetTransform().SetPosition({10, 0, -4});
  // The offset from the parent is (0, 0, -4). Undoing the quarter turn takes world -z to local +x,
  // and dividing by the scale of 2 gives (2, 0, 0).
  ExpectNear(child.GetTransform().LocalPosition(), {2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalPose) {
  GameObject& a = Create("a");
  a.GetTransform().SetPosition({5, 0, 5});
  GameObject& b = Create("b");
  b.GetTransform().SetPosition({1, 0, 1});
  // Passing true keeps the world pose, so the local one is rewritten: (1, 0, 1) - (5, 0, 5) = (-4,
  // 0, -4).
  b.GetTransform().SetParent(&a.GetTransform(), true);
  ExpectNear(b.GetTransform().Position(), {1, 0, 1});
  ExpectNear(b.GetTransform().LocalPosition(), {-4, 0, -4});
  // Passing false keeps the local position, which without a parent reads as the world one, so b
  // jumps from (1, 0, 1) to (-4, 0, -4).
  b.GetTransform().SetParent(nullptr, false);
  ExpectNear(b.GetTransform().Position(), {-4, 0, -4});
  EXPECT_EQ(a.GetTransform().ChildCount(), 0u);
}

TEST_F(TransformTest, ReparentingRefusesCycles) {
  GameObject& a = Create("a");
  GameObject& b = GameObject::Create("b", &a.GetTransform());
  // Since b already hangs below a, this would close a loop, and a walk up the parents would never
  // end. The call has to leave both links as they were.
  a.GetTransform().SetParent(&b.GetTransform());
  EXPECT_EQ(a.GetTransform().Parent(), nullptr);
  EXPECT_EQ(b.GetTransform().Parent(), &a.GetTransform());
}

TEST_F(TransformTest, LookAtFacesTheTarget) {
  GameObject& a = Create("a");
  a.GetTransform().LookAt(Vec3{-3, 0, 0});
  ExpectNear(a.GetTransform().Forward(), {-1, 0, 0});
  ExpectNear(a.GetTransform().Up(), {0, 1, 0});
  // Facing -x is a quarter turn to the left from +z, which carries +x round to +z. This pins down
  // the handedness, which Forward and Up alone would not.
  ExpectNear(a.GetTransform().Right(), {0, 0, 1});
}

TEST(QuatTest, EulerRoundTripAndRotateTowards) {
  Quat q = Quat::Euler(10, 45, 0);
  Vec3 e = q.EulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 45, 1e-3);
  Quat from = Quat::Identity();
  Quat to = Quat::Euler(0, 90, 0);
  Quat step = Quat::RotateTowards(from, to, 30.f);
  EXPECT_NEAR(Quat::Angle(from, step), 30.f, 1e-2);
  // The limit of 200 degrees exceeds the 90 left to turn, so the result must stop at the target
  // and not overshoot.
  EXPECT_NEAR(Quat::Angle(Quat::RotateTowards(from, to, 200.f), to), 0.f, 1e-2);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
  Random::Seed(42);
  std::vector<int> a;
  // The integer range leaves out its upper end, so the values run from 0 to 6; the float range
  // further down may reach its upper end.
  for (int i = 0; i < 100; ++i) a.push_back(Random::Range(0, 7));
  Random::Seed(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Range(0, 7), a[static_cast<std::size_t>(i)]);
  for (int v : a) {
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 7);
  }
  // An empty range gives back its bound instead of failing.
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 1000; ++i) {
    float f = Random::Range(-2.f, 3.f);
    ASSERT_GE(f, -2.f);
    ASSERT_LE(f, 3.f);
    // The small margin allows for rounding when a point lies on the rim.
    ASSERT_LE(Random::InsideUnitCircle().SqrLength(), 1.f + 1e-5f);
  }
}

}  // namespace

namespace {

TEST_F(TransformTest, PointsRoundTripThroughRotatedAndUnevenlyScaledParents) {
  GameObject& a = Create("a");
  a.GetTransform().SetPosition({3, 1, -2});
  a.GetTransform().SetRotation(Quat::Euler(0, 30, 0));
  a.GetTransform().SetLocalScale({2, 1, 0.5f});
  GameObject& b = GameObject::Create("b", &a.GetTransform());
  b.GetTransform().SetLocalPosition({1, 0, 4});
  b.GetTransform().SetLocalRotation(Quat::Euler(0, -75, 10));
  GameObject& c = GameObject::Create("c", &b.GetTransform());
  // Since b keeps its default scale, the sum below needs only b's rotation and position before a's
  // uneven scale and turn are applied through TransformPoint.
  c.GetTransform().SetLocalPosition({0.5f, 2, -1});

  // Composition level by level, as the hierarchy means it.
  Vec3 expected = a.GetTransform().TransformPoint(b.GetTransform().LocalPosition() +
                                                  b.GetTransform().LocalRotation() * Vec3{0.5f, 2, -1});
  ExpectNear(c.GetTransform().Position(), expected);
  Vec3 world{-7, 3, 11};
  ExpectNear(b.GetTransform().TransformPoint(b.GetTransform().InverseTransformPoint(world)), world);
  c.GetTransform().SetPosition(world);
  ExpectNear(c.GetTransform().Position(), world);
}

}  // namespace

namespace {

// The physics sync compares poses for equality to skip unmoved colliders, so
// the one-walk pose must equal the three separate answers exactly, at every
// depth (including the deep chains that fall back to the separate walks).
TEST_F(TransformTest, WorldPoseEqualsPositionRotationAndScaleExactly) {
  GameObject& root = Create("root");
  root.GetTransform().SetPositionAndRotation({3.1f, -2.f, 7.7f}, Quat::Euler(10.f, 33.f, -4.f));
  root.GetTransform().SetLocalScale({1.5f, 0.7f, 2.2f});
  Transform* level = &root.GetTransform();
  // Each pass hangs a new child under the previous one, so the last level has 20 ancestors.
  for (int depth = 1; depth <= 20; ++depth) {
    SCOPED_TRACE(depth);
    GameObject& child = GameObject::Create("level", level);
    Transform& t = child.GetTransform();
    const float f = static_cast<float>(depth);
    t.SetLocalPosition({0.3f * f, -0.11f * f, 1.f / f});
    // Every third level keeps its default rotation, and levels 1, 5, 9, 13 and 17 are scaled. The
    // chain thus has levels with both, with either and with neither: 1 has both, 2 is only turned,
    // 9 only scaled, 3 neither.
    if (depth % 3 != 0) t.SetLocalRotation(Quat::Euler(7.f * f, -13.f * f, 3.f));
    if (depth % 4 == 1) t.SetLocalScale({1.1f, 0.9f, 1.3f});
    Vec3 position, scale;
    Quat rotation;
    t.WorldPose(position, rotation, scale);
    EXPECT_TRUE(position == t.Position());
    EXPECT_TRUE(rotation == t.Rotation());
    EXPECT_TRUE(scale == t.LossyScale());
    level = &t;
  }
}

}  // namespace

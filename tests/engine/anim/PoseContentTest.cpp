/*
 * Checks the data under the animator, from single joint tracks up to whole skeletons. Tracks
 * interpolate keys, clips write their tracks into a pose and keep events in order, poses blend
 * joint by joint, and skeletons supply joint indices, parents and rest positions. The joint index
 * ties these together: the same number picks a track, a pose entry and a skeleton joint.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/anim/JointTrack.h"
#include "engine/anim/Skeleton.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::LogCapture;

namespace {

TEST(JointTrackTest, InterpolatesBetweenKeysAndHoldsBeyondThem) {
  JointTrack track(0);
  track.SetKey(0.75f, {3.f, 0.f});
  track.SetKey(0.25f, {1.f, 2.f});  // out of order: kept sorted
  track.SetKey(0.5f, {2.f, 0.f});
  track.SetKey(0.5f, {2.f, 1.f});  // replaces the key at 0.5
  ASSERT_EQ(track.Keys().size(), 3u);
  struct Case {
    float time;
    Vec2 expected;
  };
  // Covers before, on, between and after the keys. 0.375 lies halfway from (1, 2) at 0.25 to (2,
  // 1) at 0.5, giving (1.5, 1.5); with the replaced key (2, 0), y would be 1.
  for (const Case& c : {Case{0.f, {1.f, 2.f}}, Case{0.25f, {1.f, 2.f}}, Case{0.375f, {1.5f, 1.5f}},
                        Case{0.5f, {2.f, 1.f}}, Case{0.625f, {2.5f, 0.5f}}, Case{1.f, {3.f, 0.f}}}) {
    SCOPED_TRACE(c.time);
    const Vec2 v = track.Sample(c.time);
    EXPECT_FLOAT_EQ(v.x, c.expected.x);
    EXPECT_FLOAT_EQ(v.y, c.expected.y);
  }
}

TEST(AnimationClipTest, AppliesItsTracksAndLeavesOtherJoints) {
  AnimationClip clip("Kick", 0.5f, false);
  clip.AddKey(1, 0.f, {0.f, 0.f});
  clip.AddKey(1, 1.f, {1.f, 0.f});
  clip.AddKey(9, 0.f, {5.f, 5.f});  // beyond a three-joint pose: ignored
  Pose pose(3);
  pose.SetJoint(0, {7.f, 7.f});
  // Key times and this argument are fractions of the clip, not seconds: 0.4 gives x = 0.4 between
  // keys at 0 and 1, although the clip lasts only 0.5.
  clip.ApplyTo(pose, 0.4f);
  EXPECT_EQ(pose.Joint(0), Vec2(7.f, 7.f));
  EXPECT_FLOAT_EQ(pose.Joint(1).x, 0.4f);
  // The highest joint is reported even though the small pose had no place for it.
  EXPECT_EQ(clip.HighestJoint(), 9);
}

TEST(AnimationClipTest, EventsStaySortedByTime) {
  AnimationClip clip("Combo", 1.f, false);
  clip.AddEvent("Third", 0.9f);
  clip.AddEvent("First", 0.1f, 0.5f);
  // Same time as "First" but added later, so it must come after it: ties keep the order of adding.
  clip.AddEvent("Second", 0.1f);
  ASSERT_EQ(clip.Events().size(), 3u);
  EXPECT_EQ(clip.Events()[0].functionName, "First");
  EXPECT_FLOAT_EQ(clip.Events()[0].floatParameter, 0.5f);
  EXPECT_EQ(clip.Events()[1].functionName, "Second");
  EXPECT_EQ(clip.Events()[2].functionName, "Third");
}

TEST(PoseTest, BlendMovesFromTheOtherPoseByWeight) {
  Pose from(2), to(2);
  from.SetJoint(0, {0.f, 0.f});
  to.SetJoint(0, {2.f, 4.f});
  to.SetJoint(1, {1.f, 1.f});
  Pose mid;
  mid.CopyFrom(to);
  // The weight is the share kept of mid's own value: joint 0 ends at 0.25 * (2, 4) = (0.5, 1).
  // Joint 1 was not set in from and counts as (0, 0).
  mid.BlendFrom(from, 0.25f);
  EXPECT_EQ(mid.Joint(0), Vec2(0.5f, 1.f));
  EXPECT_EQ(mid.Joint(1), Vec2(0.25f, 0.25f));
}

TEST(HumanoidSkeletonTest, NamesItsJointsAndConnectsThemIntoOneFigure) {
  auto skeleton = HumanoidSkeleton::Shared();
  ASSERT_EQ(skeleton->JointCount(), HumanoidSkeleton::kJointCount);
  // Both calls must return the same object, not equal copies.
  EXPECT_EQ(skeleton, HumanoidSkeleton::Shared());
  for (int i = 0; i < skeleton->JointCount(); ++i) {
    const auto joint = static_cast<HumanoidJoint>(i);
    // The enum's values double as joint indices, so reordering the enum without the skeleton's
    // joints would fail here.
    EXPECT_EQ(skeleton->FindJoint(HumanoidSkeleton::JointName(joint)), i);
    EXPECT_EQ(skeleton->GetJoint(i).rest, HumanoidSkeleton::RestPosition(joint));
  }
  // Every joint but the hip hangs from another: a tree of joint count - 1 bones.
  EXPECT_EQ(skeleton->Bones().size(), static_cast<std::size_t>(skeleton->JointCount() - 1));
  EXPECT_EQ(skeleton->GetJoint(JointIndex(HumanoidJoint::WeaponTip)).parent, JointIndex(HumanoidJoint::RightHand));
  EXPECT_GT(HumanoidSkeleton::RestPosition(HumanoidJoint::Head).y,
            HumanoidSkeleton::RestPosition(HumanoidJoint::Hip).y);
  EXPECT_FLOAT_EQ(HumanoidSkeleton::RestPosition(HumanoidJoint::LeftFoot).y, 0.f);
}

TEST(SkeletonTest, GameDefinedSkeletonRejectsBadJoints) {
  LogCapture log;
  Skeleton tail("Lizard");
  const int root = tail.AddJoint("Root", {0.f, 0.f});
  EXPECT_EQ(tail.AddJoint("Tip", {1.f, 0.f}, root), 1);
  // A repeated name returns the existing index and keeps the first position, as the rest pose
  // below confirms.
  EXPECT_EQ(tail.AddJoint("Tip", {2.f, 0.f}, root), 1);
  // Joint 7 does not exist, so the new joint is still added but without a parent. That leaves
  // "Tip" as the only bone.
  EXPECT_EQ(tail.AddJoint("Loose", {2.f, 0.f}, 7), 2);
  EXPECT_EQ(tail.GetJoint(2).parent, -1);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(tail.Bones().size(), 1u);
  const Pose rest = tail.RestPose();
  EXPECT_EQ(rest.Joint(1), Vec2(1.f, 0.f));
}

}  // namespace

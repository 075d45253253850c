/*
 * Turns the angles of a stick figure into joint positions by walking outwards from the hip. Each
 * joint is the previous one plus a bone of fixed length in some direction, so a change at the hip
 * or torso carries along what hangs from it. ToPose does the geometry, and KeyInto writes its
 * result into a clip.
 */
#include "game/content/StickPose.h"

#include <cmath>

#include "engine/anim/HumanoidSkeleton.h"
#include "engine/core/Mathf.h"

namespace game {
namespace {

using engine::HumanoidJoint;
using engine::JointIndex;
using engine::Vec2;

// `length` along a direction `degrees` from straight down, forward positive.
Vec2 Hanging(float degrees, float length) {
  // 0 degrees gives {0, -length} and 90 gives {length, 0}.
  const float r = degrees * engine::Mathf::Deg2Rad;
  return {std::sin(r) * length, -std::cos(r) * length};
}

// `length` along a direction `degrees` from straight up, forward positive.
Vec2 Rising(float degrees, float length) {
  const float r = degrees * engine::Mathf::Deg2Rad;
  return {std::sin(r) * length, std::cos(r) * length};
}

void Set(engine::Pose& pose, HumanoidJoint joint, Vec2 position) { pose.SetJoint(JointIndex(joint), position); }

}  // namespace

engine::Pose StickPose::ToPose() const {
  engine::Pose pose(engine::HumanoidSkeleton::kJointCount);
  const Vec2 hip{hipX, kHipHeight + bob};
  const Vec2 neck = hip + Rising(lean, kTorso);
  // The shoulder offsets are fixed in x and y and don't turn with the lean.
  const Vec2 leftShoulder = neck + Vec2{-0.02f, -0.02f};
  const Vec2 rightShoulder = neck + Vec2{0.02f, -0.02f};
  const Vec2 leftElbow = leftShoulder + Hanging(armL, kUpperArm);
  const Vec2 rightElbow = rightShoulder + Hanging(armR, kUpperArm);
  const Vec2 leftKnee = hip + Hanging(thighL, kThigh);
  const Vec2 rightKnee = hip + Hanging(thighR, kThigh);
  // Bends add to the limb's own angle: the defaults 20 and 50 put the forearm at 70 degrees,
  // nearly level. The hand is kept because the weapon starts from it.
  const Vec2 rightHand = rightElbow + Hanging(armR + foreR, kForearm);
  Set(pose, HumanoidJoint::Hip, hip);
  Set(pose, HumanoidJoint::Neck, neck);
  Set(pose, HumanoidJoint::Head, neck + Rising(lean + headTilt, kNeckToHead));
  Set(pose, HumanoidJoint::LeftShoulder, leftShoulder);
  Set(pose, HumanoidJoint::LeftElbow, leftElbow);
  Set(pose, HumanoidJoint::LeftHand, leftElbow + Hanging(armL + foreL, kForearm));
  Set(pose, HumanoidJoint::RightShoulder, rightShoulder);
  Set(pose, HumanoidJoint::RightElbow, rightElbow);
  Set(pose, HumanoidJoint::RightHand, rightHand);
  Set(pose, HumanoidJoint::LeftKnee, leftKnee);
  // A bent knee swings the shin backwards.
  Set(pose, HumanoidJoint::LeftFoot, leftKnee + Hanging(thighL - shinL, kShin));
  Set(pose, HumanoidJoint::RightKnee, rightKnee);
  Set(pose, HumanoidJoint::RightFoot, rightKnee + Hanging(thighR - shinR, kShin));
  // The weapon angle is absolute, so moving the arm shifts the weapon without turning it.
  Set(pose, HumanoidJoint::WeaponTip, rightHand + Rising(weapon, weaponLength));
  return pose;
}

// The clip receives positions, not angles, so later changes to this pose don't reach keys already
// written.
void StickPose::KeyInto(engine::AnimationClip& clip, float normalizedTime) const {
  const engine::Pose pose = ToPose();
  for (int joint = 0; joint < static_cast<int>(pose.JointCount()); ++joint) {
    clip.AddKey(joint, normalizedTime, pose.Joint(joint));
  }
}

}  // namespace game

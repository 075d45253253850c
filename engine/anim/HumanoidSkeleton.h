#pragma once
#include <memory>

#include "engine/anim/Skeleton.h"

namespace engine {

// Joints of the stick-figure humanoid, in index order. Side view: the figure
// faces +x, "Right" is the near limb and holds the weapon.
enum class HumanoidJoint : int {
  Hip,
  Neck,
  Head,
  LeftShoulder,
  LeftElbow,
  LeftHand,
  RightShoulder,
  RightElbow,
  RightHand,
  LeftKnee,
  LeftFoot,
  RightKnee,
  RightFoot,
  WeaponTip,
  Count
};

constexpr int JointIndex(HumanoidJoint joint) { return static_cast<int>(joint); }

// The default figure that game content animates: one unit tall (head centre at
// about 0.92), feet on the ground at x = +-0.08.
class HumanoidSkeleton {
 public:
  static constexpr int kJointCount = JointIndex(HumanoidJoint::Count);

  // One shared, immutable instance.
  static std::shared_ptr<const Skeleton> Shared();
  static Vec2 RestPosition(HumanoidJoint joint);
  static const char* JointName(HumanoidJoint joint);

 private:
  static std::shared_ptr<const Skeleton> Build();
};

}  // namespace engine

/*
 * Describes the default stick figure as a constant table and builds a Skeleton from it on first
 * use. The table order is the contract: a joint's row, its HumanoidJoint value and its index in
 * the built skeleton are the same number. Position and name lookups read the table directly, so
 * they don't need the skeleton to exist.
 */
#include "engine/anim/HumanoidSkeleton.h"

namespace engine {
namespace {

struct JointDef {
  const char* name;
  HumanoidJoint parent;  // Count = root
  Vec2 rest;
};

using J = HumanoidJoint;

// Indexed by HumanoidJoint; every parent comes before its child.
constexpr JointDef kJoints[HumanoidSkeleton::kJointCount] = {
    {"Hip", J::Count, {0.f, 0.5f}},
    {"Neck", J::Hip, {0.f, 0.8f}},
    {"Head", J::Neck, {0.f, 0.92f}},
    {"LeftShoulder", J::Neck, {-0.02f, 0.78f}},
    {"LeftElbow", J::LeftShoulder, {-0.05f, 0.64f}},
    {"LeftHand", J::LeftElbow, {-0.04f, 0.5f}},
    {"RightShoulder", J::Neck, {0.02f, 0.78f}},
    {"RightElbow", J::RightShoulder, {0.06f, 0.64f}},
    {"RightHand", J::RightElbow, {0.08f, 0.5f}},
    {"LeftKnee", J::Hip, {-0.04f, 0.26f}},
    {"LeftFoot", J::LeftKnee, {-0.08f, 0.f}},
    {"RightKnee", J::Hip, {0.04f, 0.26f}},
    {"RightFoot", J::RightKnee, {0.08f, 0.f}},
    {"WeaponTip", J::RightHand, {0.16f, 0.82f}},
};

}  // namespace

// The static local runs Build once, and later callers share that instance.
std::shared_ptr<const Skeleton> HumanoidSkeleton::Shared() {
  static const std::shared_ptr<const Skeleton> shared = Build();
  return shared;
}

namespace {
// Rejects Count, which is not a joint, and values cast from outside the enum, before they index
// the table.
bool IsJoint(HumanoidJoint joint) {
  return JointIndex(joint) >= 0 && JointIndex(joint) < HumanoidSkeleton::kJointCount;
}
}  // namespace

Vec2 HumanoidSkeleton::RestPosition(HumanoidJoint joint) {
  return IsJoint(joint) ? kJoints[JointIndex(joint)].rest : Vec2{};
}

const char* HumanoidSkeleton::JointName(HumanoidJoint joint) {
  return IsJoint(joint) ? kJoints[JointIndex(joint)].name : "";
}

std::shared_ptr<const Skeleton> HumanoidSkeleton::Build() {
  auto skeleton = std::make_shared<Skeleton>("Humanoid");
  for (const JointDef& joint : kJoints) {
    // Count marks a root in the table, while Skeleton uses -1. WeaponTip, for example, passes 8,
    // the index RightHand received earlier in this loop.
    const int parent = joint.parent == J::Count ? -1 : JointIndex(joint.parent);
    skeleton->AddJoint(joint.name, joint.rest, parent);
  }
  return skeleton;
}

}  // namespace engine

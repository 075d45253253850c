/*
 * Lets the named joints also be reached by number, through one table of member pointers that
 * FromJoints, Joint and SetJoint share.
 */
#include "engine/render/StickFigurePose.h"

namespace engine {
namespace {
using Member = Vec2 StickFigurePose::*;
// The order is the index order callers rely on, such as weaponTip last, which
// StickFigureArt::Bounds skips.
constexpr Member kMembers[StickFigurePose::kJointCount] = {
    &StickFigurePose::hip,           &StickFigurePose::neck,       &StickFigurePose::head,
    &StickFigurePose::leftShoulder,  &StickFigurePose::leftElbow,  &StickFigurePose::leftHand,
    &StickFigurePose::rightShoulder, &StickFigurePose::rightElbow, &StickFigurePose::rightHand,
    &StickFigurePose::leftKnee,      &StickFigurePose::leftFoot,   &StickFigurePose::rightKnee,
    &StickFigurePose::rightFoot,     &StickFigurePose::weaponTip,
};
}  // namespace

StickFigurePose StickFigurePose::FromJoints(std::span<const Vec2> joints) {
  StickFigurePose pose;
  // Joints past the fourteenth are ignored.
  for (std::size_t i = 0; i < joints.size() && i < static_cast<std::size_t>(kJointCount); ++i) {
    pose.*kMembers[i] = joints[i];
  }
  return pose;
}

Vec2 StickFigurePose::Joint(int index) const {
  // An index out of range reads as (0, 0), and SetJoint ignores it.
  return index >= 0 && index < kJointCount ? this->*kMembers[index] : Vec2{};
}

void StickFigurePose::SetJoint(int index, Vec2 position) {
  if (index >= 0 && index < kJointCount) this->*kMembers[index] = position;
}

}  // namespace engine

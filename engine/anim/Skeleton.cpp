/*
 * Builds a joint hierarchy in which parents precede children, so one forward pass over the joints
 * meets each parent first. Bones are recorded as joints are added, and a joint's index, fixed on
 * insertion, also addresses it in a Pose.
 */
#include "engine/anim/Skeleton.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

int Skeleton::AddJoint(std::string name, Vec2 restPosition, int parent) {
  if (int existing = FindJoint(name); existing >= 0) {
    Log::Error(fmt::format("Skeleton '{}' already has a joint '{}'", m_name, name));
    return existing;
  }
  const int index = JointCount();
  // The new joint's own index is refused too, so a joint can't be its own parent and cycles can't
  // form.
  if (parent >= index || parent < -1) {
    Log::Error(
        fmt::format("Skeleton '{}': joint '{}' names parent {}, which is not an earlier joint", m_name, name, parent));
    parent = -1;
  }
  m_joints.push_back(Joint{std::move(name), parent, restPosition});
  if (parent >= 0) m_bones.push_back(Bone{parent, index});
  return index;
}

int Skeleton::FindJoint(std::string_view name) const {
  for (std::size_t i = 0; i < m_joints.size(); ++i) {
    if (m_joints[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void Skeleton::WriteRestPose(Pose& pose) const {
  pose.Resize(m_joints.size());
  for (std::size_t i = 0; i < m_joints.size(); ++i) pose.SetJoint(static_cast<int>(i), m_joints[i].rest);
}

Pose Skeleton::RestPose() const {
  Pose pose;
  WriteRestPose(pose);
  return pose;
}

}  // namespace engine

#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// Joint positions of one figure in its own 2-D space (x forward, y up, feet on
// y = 0), indexed like the joints of its Skeleton.
class Pose {
 public:
  Pose() = default;
  explicit Pose(std::size_t jointCount) : m_joints(jointCount) {}

  std::size_t JointCount() const { return m_joints.size(); }
  bool Empty() const { return m_joints.empty(); }
  // Reallocates only when the pose must grow.
  void Resize(std::size_t jointCount) { m_joints.resize(jointCount); }

  Vec2 Joint(int index) const { return m_joints[static_cast<std::size_t>(index)]; }
  void SetJoint(int index, Vec2 position) { m_joints[static_cast<std::size_t>(index)] = position; }
  bool HasJoint(int index) const { return index >= 0 && static_cast<std::size_t>(index) < m_joints.size(); }
  std::span<const Vec2> Joints() const { return m_joints; }

  // Copies other's joints into this pose without reallocating when the sizes match.
  void CopyFrom(const Pose& other);
  // Moves every joint from `from` towards this pose's value by weight 0..1:
  // result = from + (this - from) * weight. Both poses must have the same size.
  void BlendFrom(const Pose& from, float weight);

 private:
  std::vector<Vec2> m_joints;
};

}  // namespace engine

/*
 * Copies and blends joint positions in place, so a pose can be reused from frame to frame.
 */
#include "engine/anim/Pose.h"

#include <algorithm>

#include "engine/core/Mathf.h"

namespace engine {

void Pose::CopyFrom(const Pose& other) {
  m_joints.resize(other.m_joints.size());
  std::copy(other.m_joints.begin(), other.m_joints.end(), m_joints.begin());
}

void Pose::BlendFrom(const Pose& from, float weight) {
  const float w = Mathf::Clamp01(weight);
  // Stops at the shorter pose, keeping every index in range if the sizes differ.
  const std::size_t count = std::min(m_joints.size(), from.m_joints.size());
  for (std::size_t i = 0; i < count; ++i) {
    m_joints[i] = from.m_joints[i] + (m_joints[i] - from.m_joints[i]) * w;
  }
}

}  // namespace engine

#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Pose.h"
#include "engine/core/Vec2.h"

namespace engine {

// A fixed set of named joints with a rest position each. A joint with a parent
// forms a bone (parent -> joint), which is what a stick figure draws.
class Skeleton {
 public:
  struct Joint {
    std::string name;
    int parent = -1;  // index of an earlier joint, or -1 for a root
    Vec2 rest;
  };
  struct Bone {
    int from = -1;
    int to = -1;
  };

  explicit Skeleton(std::string name) : m_name(std::move(name)) {}

  // Adds a joint and returns its index. A duplicate name, or a parent that is
  // not an earlier joint, is a content error: it is logged and the joint gets no
  // parent (a duplicate returns the existing index).
  int AddJoint(std::string name, Vec2 restPosition, int parent = -1);

  const std::string& Name() const { return m_name; }
  int JointCount() const { return static_cast<int>(m_joints.size()); }
  const Joint& GetJoint(int index) const { return m_joints[static_cast<std::size_t>(index)]; }
  // Index of the named joint, or -1.
  int FindJoint(std::string_view name) const;
  const std::vector<Bone>& Bones() const { return m_bones; }

  // Writes the rest position of every joint (resizing the pose to fit).
  void WriteRestPose(Pose& pose) const;
  Pose RestPose() const;

 private:
  std::string m_name;
  std::vector<Joint> m_joints;
  std::vector<Bone> m_bones;
};

}  // namespace engine

#pragma once
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// Keyframed positions of one joint over a clip, at normalized times 0..1.
// Between keys the position is interpolated linearly; before the first key and
// after the last it holds that key's value (a looping clip that should cycle
// smoothly repeats its first key at 1).
class JointTrack {
 public:
  struct Key {
    float time = 0.f;  // normalized 0..1
    Vec2 position;
  };

  explicit JointTrack(int joint) : m_joint(joint) {}

  int Joint() const { return m_joint; }
  const std::vector<Key>& Keys() const { return m_keys; }
  // Inserts in time order; a key at the same time as an existing one replaces it.
  void SetKey(float normalizedTime, Vec2 position);
  Vec2 Sample(float normalizedTime) const;

 private:
  int m_joint;
  std::vector<Key> m_keys;
};

}  // namespace engine

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"

namespace game {

// Keeps its object at a fixed offset from the player's controller root. When it
// first runs it brings its parent to the root, so the offset is the one authored
// under the parent.
class CameraFollowTo : public engine::Component {
 public:
  engine::Vec3 FollowDelta() const { return m_followDelta; }
  engine::Transform* Target() const { return m_target.Get(); }

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Transform> m_target;
  engine::Vec3 m_followDelta;
};

}  // namespace game

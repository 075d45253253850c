#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"

namespace game {

// Keeps its object at a fixed offset from a target.
class SimpleFollowTo : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vec3 followDelta;

  // Takes the new target keeping the current offset, so the object does not jump.
  void SetTarget(engine::Transform& newTarget);
  void Awake() override;
  // After every update, so the object stands where its target ended the frame.
  void LateUpdate() override { Follow(); }

 private:
  void Follow();
  engine::Ref<engine::Transform> tr;
};

}  // namespace game

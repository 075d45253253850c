#pragma once
#include "engine/core/Component.h"
#include "engine/core/PoseChangeList.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"

namespace game {

// Keeps its object at a fixed offset from a target. It moves only when its
// target's pose or its own changed since it last followed, which it learns
// from a change list of its own.
class SimpleFollowTo : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vec3 followDelta;

  // Takes the new target keeping the current offset, so the object does not jump.
  void SetTarget(engine::Transform& newTarget);
  void Awake() override;
  // After every update, so the object stands where its target ended the frame.
  void LateUpdate() override;
  void OnDestroy() override;
  ~SimpleFollowTo() override { Unwatch(); }  // a scene torn down skips OnDestroy

 private:
  enum WatchId : int { kTargetMoved = 0, kSelfMoved = 1 };

  void Follow();
  // Watches `target` (which may have been set directly) and this object.
  void WatchPoses();
  void Unwatch();

  engine::Ref<engine::Transform> tr;
  engine::Ref<engine::Transform> m_watchedTarget;
  bool m_watchingSelf = false;
  engine::PoseChangeList m_moved;
};

}  // namespace game

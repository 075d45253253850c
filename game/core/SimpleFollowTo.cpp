#include "game/core/SimpleFollowTo.h"

namespace game {

void SimpleFollowTo::Awake() {
  tr = GetTransform();
  if (target) followDelta = target->Position() - GetTransform().Position();
}

void SimpleFollowTo::SetTarget(engine::Transform& newTarget) {
  target = newTarget;
  followDelta = newTarget.Position() - GetTransform().Position();
}

void SimpleFollowTo::PrefetchHotData() const {
  target.Prefetch(engine::Transform::kPoseLines);
  tr.Prefetch(engine::Transform::kPoseLines);
  for (const void* hint : m_chainPoseHints) {
    if (hint) __builtin_prefetch(hint);
  }
}

void SimpleFollowTo::Follow() {
  if (!tr || !target) return;
  tr->SetPosition(target->Position() - followDelta);
  const engine::Transform* parent = target->Parent();
  const engine::Transform* grandparent = parent ? parent->Parent() : nullptr;
  m_chainPoseHints[0] = parent ? parent->PoseAddress() : nullptr;
  m_chainPoseHints[1] = grandparent ? grandparent->PoseAddress() : nullptr;
}

}  // namespace game

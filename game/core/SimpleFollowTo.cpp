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
  target.PrefetchHandle();
  tr.PrefetchHandle();
  for (const void* hint : m_poseHints) {
    if (hint) __builtin_prefetch(hint);
  }
}

void SimpleFollowTo::Follow() {
  if (!tr || !target) return;
  tr->SetPosition(target->Position() - followDelta);
  const engine::Transform* parent = target->Parent();
  const engine::Transform* grandparent = parent ? parent->Parent() : nullptr;
  m_poseHints[0] = tr->PoseAddress();
  m_poseHints[1] = target->PoseAddress();
  m_poseHints[2] = parent ? parent->PoseAddress() : nullptr;
  m_poseHints[3] = grandparent ? grandparent->PoseAddress() : nullptr;
}

}  // namespace game

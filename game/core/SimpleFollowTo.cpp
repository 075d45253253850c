#include "game/core/SimpleFollowTo.h"

namespace game {

void SimpleFollowTo::Awake() {
  tr = GetTransform();
  if (target) followDelta = target->Position() - GetTransform().Position();
}

void SimpleFollowTo::SetTarget(engine::Transform& newTarget) {
  target = newTarget;
  followDelta = newTarget.Position() - GetTransform().Position();
  m_moved.Note(kTargetMoved);
}

void SimpleFollowTo::LateUpdate() {
  WatchPoses();
  if (m_moved.Empty()) return;
  Follow();
  m_moved.Clear();  // our own move too
}

void SimpleFollowTo::OnDestroy() { Unwatch(); }

void SimpleFollowTo::WatchPoses() {
  if (!m_watchingSelf && tr) {
    tr->Poses().Watch(*tr, m_moved, kSelfMoved);
    m_watchingSelf = true;
    m_moved.Note(kSelfMoved);
  }
  engine::Transform* current = target.Get();
  if (current == m_watchedTarget.Get()) return;
  if (engine::Transform* old = m_watchedTarget.Get()) old->Poses().Unwatch(*old, m_moved, kTargetMoved);
  m_watchedTarget = current;
  if (current) current->Poses().Watch(*current, m_moved, kTargetMoved);
  m_moved.Note(kTargetMoved);  // a new target: follow it at once
}

void SimpleFollowTo::Unwatch() {
  if (engine::Transform* old = m_watchedTarget.Get()) old->Poses().Unwatch(*old, m_moved, kTargetMoved);
  m_watchedTarget = nullptr;
  if (engine::Transform* self = tr.Get(); self && m_watchingSelf) self->Poses().Unwatch(*self, m_moved, kSelfMoved);
  m_watchingSelf = false;
}

void SimpleFollowTo::Follow() {
  if (!tr || !target) return;
  tr->SetPosition(target->Position() - followDelta);
}

}  // namespace game

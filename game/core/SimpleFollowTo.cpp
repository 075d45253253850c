/*
 * Keeps the offset as target minus own position and subtracts it when following: target x 10 and
 * object x 4 store 6, so a target at 12 puts the object at 6.
 */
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

void SimpleFollowTo::Follow() {
  if (!tr || !target) return;
  tr->SetPosition(target->Position() - followDelta);
}

}  // namespace game

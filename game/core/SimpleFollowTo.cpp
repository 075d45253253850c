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
  // Late as well as in the frame: the target may move in its own update after ours.
  if (!tr || !target) return;
  tr->SetPosition(target->Position() - followDelta);
}

}  // namespace game

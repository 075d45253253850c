#include "game/units/UnitBehaviourStates.h"

namespace game {
namespace {

// A copy of the prototype (its concrete type kept), or the slot's plain state.
template <class Slot>
void CopyInto(StateRoom& room, const std::shared_ptr<const Slot>& prototype) {
  if (prototype) {
    prototype->CloneInto(room);
  } else {
    room.Emplace(Slot{});
  }
}

// CloneInto keeps the concrete type, which derives from the slot's type.
template <class Slot>
Slot& Held(const StateRoom& room) {
  return *static_cast<Slot*>(room.Get());
}

}  // namespace

void UnitBehaviourStates::Initialize() {
  if (initialized) return;
  CopyInto(m_movingAndSearchTargets, movingAndWaitingForTarget);
  CopyInto(m_approachingTarget, approachingTarget);
  CopyInto(m_attack, attack);
  CopyInto(m_idle, idle);
  initialized = true;
}

IdleState& UnitBehaviourStates::Idle() {
  Initialize();
  return Held<IdleState>(m_idle);
}

MovingAndSearchTargetState& UnitBehaviourStates::MovingAndSearchTargets() {
  Initialize();
  return Held<MovingAndSearchTargetState>(m_movingAndSearchTargets);
}

ApproachingTargetState& UnitBehaviourStates::ApproachingTarget() {
  Initialize();
  return Held<ApproachingTargetState>(m_approachingTarget);
}

AttackState& UnitBehaviourStates::Attack() {
  Initialize();
  return Held<AttackState>(m_attack);
}

}  // namespace game

#include "game/units/UnitBehaviourStates.h"

namespace game {
namespace {

// A copy of the prototype (its concrete type kept), or the slot's plain state.
template <class Slot>
std::unique_ptr<Slot> CopyOf(const std::shared_ptr<const Slot>& prototype) {
  if (!prototype) return std::make_unique<Slot>();
  std::unique_ptr<State> copy = prototype->Clone();
  // Clone keeps the concrete type, which derives from the slot's type.
  return std::unique_ptr<Slot>(static_cast<Slot*>(copy.release()));
}

}  // namespace

void UnitBehaviourStates::Initialize() {
  if (initialized) return;
  m_movingAndSearchTargets = CopyOf(movingAndWaitingForTarget);
  m_approachingTarget = CopyOf(approachingTarget);
  m_attack = CopyOf(attack);
  m_idle = CopyOf(idle);
  initialized = true;
}

IdleState& UnitBehaviourStates::Idle() {
  Initialize();
  return *m_idle;
}

MovingAndSearchTargetState& UnitBehaviourStates::MovingAndSearchTargets() {
  Initialize();
  return *m_movingAndSearchTargets;
}

ApproachingTargetState& UnitBehaviourStates::ApproachingTarget() {
  Initialize();
  return *m_approachingTarget;
}

AttackState& UnitBehaviourStates::Attack() {
  Initialize();
  return *m_attack;
}

}  // namespace game

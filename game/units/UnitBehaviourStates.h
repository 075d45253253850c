#pragma once
#include <memory>

#include "game/units/ApproachingTargetState.h"
#include "game/units/AttackState.h"
#include "game/units/IdleState.h"
#include "game/units/MovingAndSearchTargetState.h"
#include "game/units/StateRoom.h"

namespace game {

// The four slots of a unit's state machine. The authored prototypes decide the
// unit kind's tactics (which subclass fills a slot); the unit runs private
// copies, made once per unit object and reused across its lives, in rooms of
// their own inside the behaviour. An empty slot is filled with the plain state
// of that slot.
class UnitBehaviourStates {
 public:
  UnitBehaviourStates() = default;
  UnitBehaviourStates(const UnitBehaviourStates&) = delete;
  UnitBehaviourStates& operator=(const UnitBehaviourStates&) = delete;

  std::shared_ptr<const MovingAndSearchTargetState> movingAndWaitingForTarget;
  std::shared_ptr<const ApproachingTargetState> approachingTarget;
  std::shared_ptr<const AttackState> attack;
  std::shared_ptr<const IdleState> idle;

  // Makes the private copies the first time; later calls keep them.
  void Initialize();
  bool Initialized() const { return initialized; }

  // The private copies; made on first use if Initialize has not run yet.
  IdleState& Idle();
  MovingAndSearchTargetState& MovingAndSearchTargets();
  ApproachingTargetState& ApproachingTarget();
  AttackState& Attack();

 private:
  bool initialized = false;
  // In the order a unit usually runs them: the walk and the approach lie side by side.
  StateRoom m_movingAndSearchTargets;
  StateRoom m_approachingTarget;
  StateRoom m_attack;
  StateRoom m_idle;
};

}  // namespace game

/*
 * Chases the target frame by frame: it sends the mover a destination, turns the unit and hands
 * over to the attack state once the unit is both near enough and facing the enemy. A missing or
 * dead target leads back to searching. Each state change is followed by a return, so the rest of
 * the frame's work is not done for a state already left.
 */
#include "game/units/ApproachingTargetState.h"

#include "game/match/Faction.h"
#include "game/units/Mover.h"
#include "game/units/StateUnitBehaviour.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitEnums.h"

namespace game {

void ApproachingTargetState::Enter(State*) {
  StateUnitBehaviour& owner = Owner();
  timerForReagring = owner.FindEnemyFrequency();
  timerForSearchPath = 0.f;
  if (owner.IsTargetMissingOrDead()) {
    owner.SetState(owner.States().MovingAndSearchTargets());
    return;
  }
  // Makes the next FrameUpdate send a destination at once instead of waiting for the refresh
  // period.
  isPathSetted = false;
  if (UnitAnimator* animator = owner.GetUnitAnimator()) animator->SetAnimationState(UnitAnims::Run);
}

void ApproachingTargetState::FrameUpdate() {
  StateUnitBehaviour& owner = Owner();
  // A target that vanished (its object destroyed) is handled like a dead one.
  if (!owner.TargetUnit()) {
    owner.SetState(owner.States().MovingAndSearchTargets());
    return;
  }
  Mover* mover = owner.GetMover();
  const engine::Vec3 targetPosition = owner.TargetUnit()->UnitTransform().Position();
  if (!isPathSetted) {
    if (mover) mover->SetDestination(targetPosition);
    isPathSetted = true;
  }
  timerForSearchPath += StateUnitBehaviour::StepTime();
  // The check at the top only ensures that there is an object to read a position from; this one
  // also catches a target that is present but dead.
  if (owner.IsTargetMissingOrDead()) {
    owner.SetState(owner.States().MovingAndSearchTargets());
    return;
  }
  const engine::Vec3 direction = owner.DirectionToTarget();
  // A unit in range but turned away goes on to Rotate below and attacks in a later frame.
  if (owner.FacesTarget() && owner.IsEnemyInAttackRange()) {
    owner.SetState(owner.States().Attack());
    return;
  }
  // With steps of 0.25 s the path is set in the first frame and refreshed in the fourth, when the
  // timer reaches 1.
  if (timerForSearchPath >= kPathRefreshPeriod) {
    timerForSearchPath = 0.f;
    if (mover) mover->SetDestination(targetPosition);
  }
  if (mover) mover->Rotate(direction);
  // Runs last because it may change the state.
  Reagring();
}

void ApproachingTargetState::Reagring() {
  StateUnitBehaviour& owner = Owner();
  if (StateUnitBehaviour::LoopCheck([&owner] { return owner.LookForTarget(); }, owner.FindEnemyFrequency(),
                                    timerForReagring)) {
    owner.SetState(owner.States().ApproachingTarget());
  }
}

}  // namespace game

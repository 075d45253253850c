/*
 * Walks a unit towards a goal until LookForTarget succeeds, then hands over to the approaching
 * state. Enter looks once immediately; after that FrameUpdate sends the destination, handles
 * arrival, repeats the search on a timer and turns the unit, in that order. Each change of state
 * is followed by a return, so nothing more runs for a state already left.
 */
#include "game/units/MovingAndSearchTargetState.h"

#include "engine/nav/PathAgent.h"
#include "game/match/Faction.h"
#include "game/units/Mover.h"
#include "game/units/StateUnitBehaviour.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitEnums.h"

namespace game {

void MovingAndSearchTargetState::Enter(State*) {
  StateUnitBehaviour& owner = Owner();
  timerForLooking = owner.FindEnemyFrequency();
  if (owner.LookForTarget()) {
    owner.SetState(owner.States().ApproachingTarget());
    return;
  }
  isPathSetted = false;
  if (UnitAnimator* animator = owner.GetUnitAnimator()) animator->SetAnimationState(UnitAnims::Run);
}

void MovingAndSearchTargetState::FrameUpdate() {
  StateUnitBehaviour& owner = Owner();
  Mover* mover = owner.GetMover();
  engine::Transform* movingTarget = mover ? mover->MovingTarget() : nullptr;
  // The flag is set even when there is no moving target, so the destination is sent at most once
  // per entry.
  if (!isPathSetted) {
    if (movingTarget) mover->SetDestination(movingTarget->Position());
    isPathSetted = true;
  }
  const engine::PathAgent* agent = owner.Agent();
  if (agent && agent->ReachedEndOfPath()) {
    const Faction* faction = owner.OwnFaction();
    const engine::Transform* enemyBase = faction ? faction->EnemyMainBuilding.Get() : nullptr;
    // Holding a defence line comes before marching on: such a unit idles on arrival even when an
    // enemy base is known. The main menu has no march either.
    if (owner.HoldsDefenceLine()) {
      owner.SetState(owner.States().Idle());
    } else if (owner.MatchState() != GameState::States::MainMenu && enemyBase) {
      mover->SetDestination(enemyBase->Position());
    } else {
      owner.SetState(owner.States().Idle());
    }
    return;
  }
  if (StateUnitBehaviour::LoopCheck([&owner] { return owner.LookForTarget(); }, owner.FindEnemyFrequency(),
                                    timerForLooking)) {
    owner.SetState(owner.States().ApproachingTarget());
    return;
  }
  Unit* self = owner.UnitContainer();
  if (movingTarget && self && mover) {
    mover->Rotate((movingTarget->Position() - self->UnitTransform().Position()).Normalized());
  }
}

}  // namespace game

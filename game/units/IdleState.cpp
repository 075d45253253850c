/*
 * Works through the reasons to stay or leave in a fixed order: a finished match or a held faction,
 * an unfinished path, then the timed look around. Only when none of them applies does the unit
 * turn to the formation's forward. Each change of state returns at once, so this state does
 * nothing more after it has been left.
 */
#include "game/units/IdleState.h"

#include "engine/nav/PathAgent.h"
#include "game/match/Faction.h"
#include "game/units/Mover.h"
#include "game/units/StateUnitBehaviour.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitEnums.h"

namespace game {

void IdleState::Enter(State*) {
  StateUnitBehaviour& owner = Owner();
  // Starts at a full period instead of zero, so the first look does not wait.
  timerForLooking = owner.FindEnemyFrequency();
  if (owner.MatchState() == GameState::States::GameEnded || owner.IsTutorialMatch()) {
    if (Mover* mover = owner.GetMover()) mover->DisableAstarMove();
  }
  if (UnitAnimator* animator = owner.GetUnitAnimator()) animator->SetAnimationState(UnitAnims::Idle);
}

void IdleState::FrameUpdate() {
  StateUnitBehaviour& owner = Owner();
  const Faction* faction = owner.OwnFaction();
  if (owner.MatchState() == GameState::States::GameEnded) return;
  if (faction && faction->StayAtIdle) return;
  const engine::PathAgent* agent = owner.Agent();
  if (agent && !agent->ReachedEndOfPath()) {
    owner.SetState(owner.States().MovingAndSearchTargets());
    return;
  }
  // LoopCheck gives one answer for two reasons, so this flag tells them apart. A target comes
  // first: the defence line is checked only when none was found.
  bool targetFound = false;
  const auto lookAround = [&owner, &targetFound] {
    targetFound = owner.LookForTarget();
    return targetFound || owner.IsAwayFromDefenceLine();
  };
  if (StateUnitBehaviour::LoopCheck(lookAround, owner.FindEnemyFrequency(), timerForLooking)) {
    if (targetFound) {
      owner.SetState(owner.States().ApproachingTarget());
    } else {
      owner.SetState(owner.States().MovingAndSearchTargets());  // back to its place on the defence line
    }
    return;
  }
  const FactionFormation* formation = faction ? faction->Formation.Get() : nullptr;
  Mover* mover = owner.GetMover();
  if (formation && mover) mover->Rotate(formation->GetTransform().Forward());
}

}  // namespace game

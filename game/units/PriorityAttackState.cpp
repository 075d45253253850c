/*
 * Chooses on entry between starting the base attack and leaving for a preferred target.
 */
#include "game/units/PriorityAttackState.h"

#include <algorithm>

#include "game/match/Faction.h"
#include "game/units/StateUnitBehaviour.h"
#include "game/units/Unit.h"

namespace game {

void PriorityAttackState::Enter(State* previosState) {
  StateUnitBehaviour& owner = Owner();
  const Unit* target = owner.TargetUnit();
  const bool targetIsPreferred = target && std::find(unitPriorityKeyNames.begin(), unitPriorityKeyNames.end(),
                                                     target->UnitKeyWord()) != unitPriorityKeyNames.end();
  // The search runs only when the current target is not preferred. If it finds nothing, the attack
  // goes ahead on the current target.
  if (targetIsPreferred || !owner.LookForTarget(unitPriorityKeyNames)) {
    AttackState::Enter(previosState);
    return;
  }
  // The preferred unit found is the target now; go after it.
  owner.SetState(owner.States().ApproachingTarget());
}

}  // namespace game

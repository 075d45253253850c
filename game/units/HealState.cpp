#include "game/units/HealState.h"

#include "game/match/Faction.h"
#include "game/units/StateUnitBehaviour.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"

namespace game {

void HealState::FrameUpdate() {
  // The base step runs first, even when it changes the state.
  AttackState::FrameUpdate();
  StateUnitBehaviour& owner = Owner();
  const Unit* target = owner.TargetUnit();
  const UnitHealth* health = target ? target->Health() : nullptr;
  if (health && health->CurrentHealth() >= health->MaxHP() && !attackRaised) {
    owner.SetState(owner.States().MovingAndSearchTargets());
  }
}

}  // namespace game

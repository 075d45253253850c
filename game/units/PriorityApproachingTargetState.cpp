/*
 * Adds a search for preferred kinds to the base approach. Enter judges the current target once,
 * and if it is not preferred, FrameUpdate searches every frame.
 */
#include "game/units/PriorityApproachingTargetState.h"

#include <algorithm>

#include "game/match/Faction.h"
#include "game/units/StateUnitBehaviour.h"
#include "game/units/Unit.h"

namespace game {
namespace {

bool IsOfKinds(const Unit* unit, const std::vector<std::string>& kinds) {
  // No target, or an empty list of kinds, counts as not preferred.
  return unit && std::find(kinds.begin(), kinds.end(), unit->UnitKeyWord()) != kinds.end();
}

}  // namespace

void PriorityApproachingTargetState::Enter(State* previosState) {
  ApproachingTargetState::Enter(previosState);
  // Judged after the base Enter, so a target changed there is the one that counts.
  needCheckTarget = !IsOfKinds(Owner().TargetUnit(), unitPriorityKeyNames);
}

void PriorityApproachingTargetState::FrameUpdate() {
  // The base step runs first, even when it changes the state.
  ApproachingTargetState::FrameUpdate();
  StateUnitBehaviour& owner = Owner();
  if (needCheckTarget && owner.LookForTarget(unitPriorityKeyNames)) {
    owner.SetState(owner.States().ApproachingTarget());
  }
}

}  // namespace game

/*
 * Chooses behaviour states by a unit's key and writes them into the approach and attack slots of
 * the caller's state set. The state objects are built once and shared between calls, so they are
 * held as pointers to const. A slot that a branch doesn't mention keeps what it held before.
 */
#include "game/content/UnitStatePresets.h"

#include <memory>
#include <string>
#include <vector>

#include "game/units/ApproachingEnemyStateToBase.h"
#include "game/units/ApproachingTargetWithoutReagring.h"
#include "game/units/HealState.h"
#include "game/units/PriorityApproachingTargetState.h"
#include "game/units/PriorityAttackState.h"
#include "game/units/UnitBehaviourStates.h"

namespace game {
namespace {

// Ninjas dive past the front line onto whoever shoots or casts from behind it.
const std::vector<std::string>& BacklineKinds() {
  static const std::vector<std::string> kinds{"Archer", "Javelineer", "FireMage", "BlastMage", "FlameWeaver", "Healer"};
  return kinds;
}

// Hunters go for casters first.
const std::vector<std::string>& CasterKinds() {
  static const std::vector<std::string> kinds{"FireMage", "BlastMage", "FlameWeaver", "Healer"};
  return kinds;
}

// Both halves are built from one list, so a unit walks towards and strikes by the same preference.
struct PriorityPair {
  std::shared_ptr<const ApproachingTargetState> approach;
  std::shared_ptr<const AttackState> attack;
};

// The lists are filled in while the states are still mutable; the returned pair exposes them only
// as const base states.
PriorityPair MakePriority(const std::vector<std::string>& kinds) {
  auto approach = std::make_shared<PriorityApproachingTargetState>();
  approach->unitPriorityKeyNames = kinds;
  auto attack = std::make_shared<PriorityAttackState>();
  attack->unitPriorityKeyNames = kinds;
  return {approach, attack};
}

}  // namespace

// Keys match exactly, case included; an unknown key leaves both slots untouched.
void UnitStatePresets::Assign(std::string_view key, UnitBehaviourStates& states) {
  static const auto keepsItsTarget = std::make_shared<const ApproachingTargetWithoutReagring>();
  static const auto guardsTheBase = std::make_shared<const ApproachingEnemyStateToBase>();
  static const auto heals = std::make_shared<const HealState>();
  // The first call builds all these prototypes, whatever its key.
  static const PriorityPair ninja = MakePriority(BacklineKinds());
  static const PriorityPair hunter = MakePriority(CasterKinds());
  if (key == "King") {
    states.approachingTarget = guardsTheBase;
  } else if (key == "Dog") {
    states.approachingTarget = keepsItsTarget;  // once it bites it does not let go
  } else if (key == "Ninja") {
    states.approachingTarget = ninja.approach;
    states.attack = ninja.attack;
  } else if (key == "Hunter") {
    states.approachingTarget = hunter.approach;
    states.attack = hunter.attack;
  } else if (key == "Healer") {
    // Only the attack slot changes here; the approach stays as it was.
    states.attack = heals;
  }
}

}  // namespace game

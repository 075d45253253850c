#pragma once
#include "game/units/UnitEnums.h"

namespace game {

// Authoring record of a unit's attack (no battle code reads it).
struct AttackSetup {
  AttackRangeType rangeType = AttackRangeType::Melee;
  float range = 5.f;
};

}  // namespace game

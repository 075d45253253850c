#pragma once
#include "game/units/AttackSetup.h"
#include "game/units/HealthSetup.h"
#include "game/units/MoveSetup.h"

namespace game {

// Authoring record grouping a unit kind's setups (no battle code reads it).
struct UnitSetup {
  HealthSetup health;
  AttackSetup attack;
  MoveSetup move;
};

}  // namespace game

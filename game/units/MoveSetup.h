#pragma once
#include "game/units/UnitEnums.h"

namespace game {

// Authoring record of a unit's movement (no battle code reads it).
struct MoveSetup {
  MoveType moveType = MoveType::Walking;
  float speed = 1.f;
};

}  // namespace game

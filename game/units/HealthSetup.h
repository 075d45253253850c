#pragma once

namespace game {

// Authoring record of a unit's health (no battle code reads it).
struct HealthSetup {
  float health = 3.f;
};

}  // namespace game

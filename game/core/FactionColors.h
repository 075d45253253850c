#pragma once
#include <vector>

#include "engine/core/Color.h"

namespace game {

enum class FactionColor : int { White = 0, Blue = 1, Red = 2 };

// The colour of each faction colour value (tint of death effects, bars, flags).
struct FactionColors {
  std::vector<engine::Color> factionColorsSetter;

  // An index outside the list logs an error and reads as white.
  engine::Color GetColor(FactionColor factionColor) const;
};

}  // namespace game

#pragma once
#include "engine/core/Vec2.h"

namespace game {

// The space one unit of a priority group takes in a formation.
struct FormationSettings {
  int priorityValue = 0;
  engine::Vec2 sizeInUnit{};  // x: row width and depth; y: spacing inside a row
  float gapInRow = 0.f;
};

}  // namespace game

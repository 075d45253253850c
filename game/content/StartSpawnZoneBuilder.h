#pragma once
#include "engine/core/Vec3.h"

namespace engine {
class GameObject;
}

namespace game {

class UnitStartSpawnZone;

// Where a faction's summoning ground lies: a row of line zones across the
// field (along x) in front of the king, and a default zone covering the row.
struct StartSpawnZoneLayout {
  engine::Vec3 center;    // world centre of the row
  float rowWidth = 18.f;  // along x
  float depth = 5.f;      // along z
  int lineCount = 3;
  int lineSelectionChance = 10;  // each line zone's weight in the bot's choice
  // The far side's ground faces the other way: its zones are turned half round
  // and its line zones counted from its own left, so "line i" of both sides
  // are half turns of each other.
  bool halfTurned = false;
};

// Builds a faction's start spawn zone: rectangles with ground outlines (shown
// only during a drag) and trigger boxes on the spawn zone layer, which the
// drag's ray looks for. The king initialises the component.
class StartSpawnZoneBuilder {
 public:
  static UnitStartSpawnZone& Build(engine::GameObject& parent, const StartSpawnZoneLayout& layout);
};

}  // namespace game

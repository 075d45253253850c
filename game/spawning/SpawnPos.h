#pragma once
#include "engine/core/RandomStream.h"
#include "engine/core/Vec3.h"

namespace game {

class UnitSpawnZone;

// A random point of a spawn zone at the main plane's height, not tested
// against obstacles: the bot, the tutorial's enemy and the quick summon use it.
class SpawnPos {
 public:
  // Uniform in a rectangle's extent or a circle's disc; a zone of another
  // shape gives x = z = 0.
  // Drawn from the side's own stream, so one side's summons never shift the other's.
  static engine::Vec3 Get(const UnitSpawnZone& spawnZone, engine::RandomStream& random);
  // Drawn from the engine's shared generator (a player's own taps).
  static engine::Vec3 Get(const UnitSpawnZone& spawnZone);
};

}  // namespace game

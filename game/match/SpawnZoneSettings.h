#pragma once
#include "engine/core/Ref.h"

namespace game {

class UnitStartSpawnZone;

// A faction's spawn zones and whether its player is dragging a card right now.
struct SpawnZoneSettings {
  // Replaced by the king's zone when the king is initialised.
  engine::Ref<UnitStartSpawnZone> startSpawnZone;
  bool IsUnitSpawnNowActive = false;  // a unit card is being dragged: zone markings are on
  bool IsMineSpawnNowActive = false;  // a mine card is being dragged
};

}  // namespace game

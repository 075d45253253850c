#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/core/UnitCard.h"

namespace game {

// A prepared army: which cards it holds and where each pre-placed unit stands.
struct DeckPreset {
  struct Entry {
    UnitCardPtr card;
    std::vector<engine::Vec3> positions;  // local positions, one unit each
  };

  std::string name;                     // asset name
  engine::Vec2 levelRange{-1.f, -1.f};  // (min, max); max -1 = no upper bound
  std::vector<Entry> spawnedUnitData;   // in authored order

  const engine::Vec2& LevelRange() const { return levelRange; }
  const std::vector<Entry>& Data() const { return spawnedUnitData; }
};

using DeckPresetPtr = std::shared_ptr<DeckPreset>;

}  // namespace game

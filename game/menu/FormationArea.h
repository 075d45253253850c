#pragma once
#include <utility>
#include <vector>

#include "engine/core/Vec3.h"
#include "game/core/UnitCard.h"
#include "game/deck/SpawnedUnitData.h"

namespace game {

// The ground a formation stands on, in local units of the formation's root: x
// across the field, z towards the enemy. The menu's placement surface covers
// it, and the battle maps keep it clear of walls in front of each king.
struct FormationArea {
  static constexpr float HalfWidth = 7.5f;  // x from -7.5 to 7.5
  static constexpr float Back = -3.f;       // z from -3 (nearest the king)
  static constexpr float Front = 2.f;       // to 2
  static constexpr float Spacing = 1.5f;    // between neighbours of an automatic layout
  // Distance of a battle root from the field's centre line, on each side.
  static constexpr float BattleRootDepth = 10.5f;

  static bool Contains(engine::Vec3 local) {
    return local.x >= -HalfWidth && local.x <= HalfWidth && local.z >= Back && local.z <= Front;
  }

  // The nearest point of the area (y kept).
  static engine::Vec3 Clamp(engine::Vec3 local);
  // The formation with every unit inside the area; each one moved is logged
  // (a hand-edited or damaged save), the rest stay as they are.
  static std::vector<SpawnedUnitData> KeepInside(std::vector<SpawnedUnitData> units);

  // Units of the given cards in order, laid out in rows across the area from
  // the front backwards, each row centred, Spacing apart: what a player gets by
  // dropping them one after another along the front.
  static std::vector<SpawnedUnitData> Arrange(const std::vector<UnitCardPtr>& cards);
};

}  // namespace game

/*
 * Checks and generates formation positions against the area's fixed bounds: KeepInside moves given
 * positions onto the ground, while Arrange makes new ones from a card list.
 */
#include "game/menu/FormationArea.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace game {

engine::Vec3 FormationArea::Clamp(engine::Vec3 local) {
  return {std::clamp(local.x, -HalfWidth, HalfWidth), local.y, std::clamp(local.z, Back, Front)};
}

std::vector<SpawnedUnitData> FormationArea::KeepInside(std::vector<SpawnedUnitData> units) {
  for (SpawnedUnitData& unit : units) {
    if (Contains(unit.LocalPosition)) continue;
    const engine::Vec3 inside = Clamp(unit.LocalPosition);
    engine::Log::Error(fmt::format("Formation unit '{}' at ({}, {}) stands off the formation ground; moved to ({}, {})",
                                   unit.UnitCard ? unit.UnitCard->unitNameKey : std::string(), unit.LocalPosition.x,
                                   unit.LocalPosition.z, inside.x, inside.z));
    unit.LocalPosition = inside;
  }
  return units;
}

std::vector<SpawnedUnitData> FormationArea::Arrange(const std::vector<UnitCardPtr>& cards) {
  // A row holds 11 places (15 / 1.5 + 1) and the depth holds 4 rows, so cards past the 44th are
  // left out.
  const int perRow = static_cast<int>(2.f * HalfWidth / Spacing) + 1;
  const int rows = static_cast<int>((Front - Back) / Spacing) + 1;
  std::vector<SpawnedUnitData> units;
  const int count = std::min(static_cast<int>(cards.size()), perRow * rows);
  for (int i = 0; i < count; ++i) {
    const int row = i / perRow;
    // The last row may be short and is centred by its own count: 3 units stand at -1.5, 0 and 1.5.
    const int inRow = std::min(perRow, count - row * perRow);
    const int column = i % perRow;
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * Spacing;
    // The first row stands 0.5 behind the front edge, so four rows run 1.5, 0, -1.5 and -3, ending
    // exactly on Back.
    const float z = Front - 0.5f - static_cast<float>(row) * Spacing;
    units.push_back({cards[static_cast<std::size_t>(i)], {x, 0.f, z}});
  }
  return units;
}

}  // namespace game

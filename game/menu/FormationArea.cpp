#include "game/menu/FormationArea.h"

#include <algorithm>

namespace game {

std::vector<SpawnedUnitData> FormationArea::Arrange(const std::vector<UnitCardPtr>& cards) {
  const int perRow = static_cast<int>(2.f * HalfWidth / Spacing) + 1;
  const int rows = static_cast<int>((Front - Back) / Spacing) + 1;
  std::vector<SpawnedUnitData> units;
  const int count = std::min(static_cast<int>(cards.size()), perRow * rows);
  for (int i = 0; i < count; ++i) {
    const int row = i / perRow;
    const int inRow = std::min(perRow, count - row * perRow);
    const int column = i % perRow;
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * Spacing;
    const float z = Front - 0.5f - static_cast<float>(row) * Spacing;
    units.push_back({cards[static_cast<std::size_t>(i)], {x, 0.f, z}});
  }
  return units;
}

}  // namespace game

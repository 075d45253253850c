/*
 * Lays children out in a grid of equal cells. Columns picks the column count, and both Arrange and
 * PreferredSize derive the row count from it by rounding up, so placement and measured size agree.
 * Children's own sizes play no part.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::Columns(int count, float width) const {
  if (count <= 0) return 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return std::max(1, constraintCount);
    case Constraint::FixedRowCount: {
      const int rows = std::max(1, constraintCount);
      // Rounds up so that no child is left over: 7 children in 3 rows give (7 + 2) / 3 = 3
      // columns.
      return std::max(1, (count + rows - 1) / rows);
    }
    case Constraint::Flexible:
      break;
  }
  const float inner = width - padding.left - padding.right;
  // n cells have n - 1 gaps, so one gap is added to the width before dividing: 320 wide with cells
  // of 100 and gaps of 10 gives 330 / 110 = 3, not 2. The 0.001 keeps an exact fit from rounding
  // down.
  const int fit = static_cast<int>(std::floor((inner + cellSpacing.x + 0.001f) / (cellSize.x + cellSpacing.x)));
  return std::clamp(fit, 1, count);
}

void GridLayoutGroup::Arrange(RectTransform& self) {
  const auto& children = CollectChildren(self);
  if (children.empty()) return;
  const int count = static_cast<int>(children.size());
  const int columns = Columns(count, self.LocalRect().width);
  const int rows = (count + columns - 1) / columns;
  const float usedW = static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * cellSpacing.x;
  const float usedH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * cellSpacing.y;
  const float areaW = self.LocalRect().width - padding.left - padding.right;
  const float areaH = self.LocalRect().height - padding.top - padding.bottom;
  const float offX = padding.left + (areaW - usedW) * AnchorFractionX(childAlignment);
  const float offY = padding.top + (areaH - usedH) * AnchorFractionFromTop(childAlignment);
  for (int i = 0; i < count; ++i) {
    const int col = i % columns, row = i / columns;
    Place(*children[static_cast<std::size_t>(i)], offX + static_cast<float>(col) * (cellSize.x + cellSpacing.x),
          offY + static_cast<float>(row) * (cellSize.y + cellSpacing.y), cellSize.x, cellSize.y);
  }
}

Vec2 GridLayoutGroup::PreferredSize(RectTransform& self) {
  const int count = static_cast<int>(CollectChildren(self).size());
  if (count == 0) return {padding.left + padding.right, padding.top + padding.bottom};
  // A Flexible grid measures itself against its present width, so its preferred height changes
  // when that width does.
  const int columns = Columns(count, self.LocalRect().width);
  const int rows = (count + columns - 1) / columns;
  return {padding.left + padding.right + static_cast<float>(columns) * cellSize.x +
              static_cast<float>(columns - 1) * cellSpacing.x,
          padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
              static_cast<float>(rows - 1) * cellSpacing.y};
}

}  // namespace engine

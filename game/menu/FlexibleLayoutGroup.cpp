/*
 * Settles the row and column counts from the number of children, derives the cell size from the
 * rectangle, then places the children left to right, row by row. The counts come first because the
 * cell size divides by them.
 */
#include "game/menu/FlexibleLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace game {

void FlexibleLayoutGroup::ComputeGrid(int count) {
  if (fitType == FitType::Uniform || fitType == FitType::Width || fitType == FitType::Height) {
    fitX = fitY = true;
    // The square root only gives a starting side: 5 children start at 3 by 3, and under Uniform
    // the steps below trim that to 2 rows of 3.
    rows = columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
  }
  rows = std::max(1, rows);  // a zero from the scene would divide by zero below
  columns = std::max(1, columns);
  if (fitType == FitType::Uniform || fitType == FitType::Width || fitType == FitType::FixedColumns) {
    rows = std::max(1, (count + columns - 1) / columns);
  }
  if (fitType == FitType::Uniform || fitType == FitType::Height || fitType == FitType::FixedRows) {
    columns = std::max(1, (count + rows - 1) / rows);
  }
}

void FlexibleLayoutGroup::Arrange(engine::RectTransform& self) {
  const auto& children = CollectChildren(self);
  const int count = static_cast<int>(children.size());
  ComputeGrid(count);
  const float width = self.LocalRect().width, height = self.LocalRect().height;
  const float cols = static_cast<float>(columns), rws = static_cast<float>(rows);
  // Shares out what spacing and padding leave: width 320, 3 columns, spacing 10 and no padding
  // give cells of 100. Without fitX the stored width stays.
  const float cellWidth = fitX ? width / cols - cellSpacing.x * (cols - 1.f) / cols - padding.left / cols -
                                     padding.right / cols
                               : cellSize.x;
  const float cellHeight = fitY ? height / rws - cellSpacing.y * (rws - 1.f) / rws - padding.top / rws -
                                      padding.bottom / rws
                                : cellSize.y;
  cellSize = {cellWidth, cellHeight};
  for (int i = 0; i < count; ++i) {
    const int column = i % columns, row = i / columns;
    Place(*children[static_cast<std::size_t>(i)], (cellSpacing.x + cellWidth) * static_cast<float>(column) + padding.left,
          (cellSpacing.y + cellHeight) * static_cast<float>(row) + padding.top, cellWidth, cellHeight);
  }
}

engine::Vec2 FlexibleLayoutGroup::PreferredSize(engine::RectTransform& self) {
  return engine::LayoutGroup::CurrentSizeOf(self);  // it fills what it is given
}

}  // namespace game

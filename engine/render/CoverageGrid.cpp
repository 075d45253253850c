/*
 * Stores each grid row as one 64-bit word with a bit per column, so marking or testing a box costs
 * one OR or AND per row. CellsOf turns a pixel box into a row range and a column mask, which Mark
 * and Touches then use. The first and last marked rows limit the loops; in the empty state they
 * are kRows and -1, so no loop runs.
 */
#include "engine/render/CoverageGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The cell index of a coordinate, clamped to the grid.
int CellIndex(float coordinate, float cellSize, int cells) {
  // Written as a negation so that a NaN size leaves here too.
  if (!(cellSize > 0.f)) return 0;
  const float index = std::floor(coordinate / cellSize);
  if (!(index >= 0.f)) return 0;  // also NaN
  // Compared as a float before the cast, because converting a value too large for int is
  // undefined.
  return index >= static_cast<float>(cells - 1) ? cells - 1 : static_cast<int>(index);
}

}  // namespace

CoverageGrid::Cells CoverageGrid::CellsOf(const Rect& box, float targetWidth, float targetHeight) {
  // One pixel of margin: filtering and edge rules never reach further.
  const float x0 = box.x - 1.f, x1 = box.x + box.width + 1.f;
  const float y0 = box.y - 1.f, y1 = box.y + box.height + 1.f;
  Cells cells;
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) {
    cells.firstRow = 0;  // no telling where it lands: everywhere
    cells.lastRow = kRows - 1;
    cells.columns = ~std::uint64_t{0};
    return cells;
  }
  const float cellWidth = std::max(targetWidth, 1.f) / kColumns;
  const float cellHeight = std::max(targetHeight, 1.f) / kRows;
  const int a = CellIndex(x0, cellWidth, kColumns), b = CellIndex(x1, cellWidth, kColumns);
  const int r0 = CellIndex(y0, cellHeight, kRows), r1 = CellIndex(y1, cellHeight, kRows);
  const int c0 = std::min(a, b), span = std::max(a, b) - c0 + 1;
  cells.firstRow = std::min(r0, r1);
  cells.lastRow = std::max(r0, r1);
  // Columns 2 to 4 give a span of 3: (1 << 3) - 1 is 7, shifted by 2 it sets bits 2, 3 and 4. A
  // span of 64 is handled apart because shifting a 64-bit value by 64 is undefined.
  cells.columns = (span >= kColumns ? ~std::uint64_t{0} : ((std::uint64_t{1} << span) - 1)) << c0;
  return cells;
}

void CoverageGrid::Clear() {
  for (int row = m_firstMarked; row <= m_lastMarked; ++row) m_rows[static_cast<std::size_t>(row)] = 0;
  m_firstMarked = kRows;
  m_lastMarked = -1;
}

void CoverageGrid::Mark(const Cells& cells) {
  for (int row = cells.firstRow; row <= cells.lastRow; ++row) m_rows[static_cast<std::size_t>(row)] |= cells.columns;
  m_firstMarked = std::min(m_firstMarked, cells.firstRow);
  m_lastMarked = std::max(m_lastMarked, cells.lastRow);
}

bool CoverageGrid::Touches(const Cells& cells) const {
  const int first = std::max(cells.firstRow, m_firstMarked), last = std::min(cells.lastRow, m_lastMarked);
  for (int row = first; row <= last; ++row) {
    if (m_rows[static_cast<std::size_t>(row)] & cells.columns) return true;
  }
  return false;
}

}  // namespace engine

#pragma once
#include <array>
#include <cstdint>

#include "engine/render/Rect.h"

namespace engine {

// Where on the target a batch of draws has put pixels, in coarse cells (64 x 64
// over the whole target). A draw that touches no cell of the batches queued
// after an earlier one of its texture may join that earlier one: the picture is
// the same, since the two never share a pixel. Cells are generous: a draw is
// said to touch a cell its box only grazes, never the other way round.
class CoverageGrid {
 public:
  static constexpr int kColumns = 64;
  static constexpr int kRows = 64;

  struct Cells {
    int firstRow = 0;
    int lastRow = -1;  // none when below firstRow
    std::uint64_t columns = 0;
  };

  // The cells under `box` (target pixels, y down) on a target of this size;
  // a box beyond the edges counts as touching the nearest cells.
  static Cells CellsOf(const Rect& box, float targetWidth, float targetHeight);

  void Clear();
  void Mark(const Cells& cells);
  bool Touches(const Cells& cells) const;

 private:
  std::array<std::uint64_t, kRows> m_rows{};
  int m_firstMarked = kRows;
  int m_lastMarked = -1;
};

}  // namespace engine

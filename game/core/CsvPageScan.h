#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ContentReport.h"

namespace game {

// One number cell of a balance page, with where it stands (1-based, as an
// editor shows them: the header is row 1).
struct CsvCell {
  std::string key;  // "<row name>_<header cell>"
  float value = 0.f;
  int row = 0;
  int column = 0;
};

// What a scan found: the number cells, and the keys and rows it reported as
// broken (so their absence from the table is not reported a second time).
struct CsvPageCells {
  std::vector<CsvCell> cells;
  std::vector<std::string> brokenKeys;
  std::vector<std::string> brokenRows;  // row names
};

// Reads a balance page the way CsvConverter does, but reports every cell and
// row that is not as authored pages are: too large, control bytes, an empty or
// header-only page, rows whose cell count differs from the header's, a repeated
// row name or header cell, a cell that is not a finite number.
class CsvPageScan {
 public:
  static constexpr std::size_t MaxPageBytes = 1 << 20;
  static constexpr std::size_t MaxLineBytes = 4096;

  // `page` names the page in the report ("page 1761667677 (units)"). Returns
  // the cells that hold numbers; a page too large to read returns none.
  static CsvPageCells Scan(std::string_view page, std::string_view text, ContentReport& report);

  // "<page>, row R, column C 'header'" as the report writes a place.
  static std::string Place(std::string_view page, int row, int column, std::string_view header);
};

}  // namespace game

/*
 * Reads one balance page strictly, giving the numbers it holds with their row and column and
 * reporting what is wrong. Checks run from the whole page to the header, then row by row and cell
 * by cell, and a failure stops only the level it belongs to: a bad header ends the page, while
 * after a bad row or cell the next one is still read. Keys with unreadable numbers and rows of the
 * wrong shape are returned as well, so the caller need not report their values as missing too.
 */
#include "game/core/CsvPageScan.h"

#include <fmt/format.h>

#include <map>

#include "game/core/CsvConverter.h"
#include "game/core/InvariantNumberParser.h"

namespace game {
namespace {

using Csv = CsvConverter;

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Tabs are white space in a cell; every other control byte means the page is not text.
std::size_t ControlByte(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && byte != '\t') || byte == 0x7f) return i;
  }
  return std::string_view::npos;
}

// Quoted only as far as a message stays readable.
std::string Shown(std::string_view cell) {
  constexpr std::size_t kShown = 24;
  return cell.size() <= kShown ? std::string(cell) : fmt::format("{}...", cell.substr(0, kShown));
}

bool AllBlank(const std::vector<std::string_view>& rows) {
  for (std::string_view row : rows) {
    if (!Trimmed(row).empty()) return false;
  }
  return true;
}

// Scans one page and is then done with: the header and row names are views into text local to
// Scan, and the findings are moved out at the end.
class PageScanner {
 public:
  PageScanner(std::string_view page, ContentReport& report) : m_page(page), m_report(report) {}

  CsvPageCells Scan(std::string_view text) {
    if (text.size() > CsvPageScan::MaxPageBytes) {
      m_report.Add(std::string(m_page), fmt::format("is {} bytes, more than the {} a page may hold", text.size(),
                                                    CsvPageScan::MaxPageBytes));
      return {};
    }
    const std::string prepared = CsvConverter::PrepareTextGaps(text);
    const std::vector<std::string_view> rows = Csv::Split(prepared, Csv::RowBreak);
    if (AllBlank(rows)) {
      m_report.Add(std::string(m_page), "is empty");
      return {};
    }
    if (Trimmed(rows.front()).empty()) {
      m_report.Add(fmt::format("{}, row 1", m_page), "is empty: the first row must be the header");
      return {};
    }
    // Each key needs a header name, so no row is read under a faulty header.
    if (!ReadHeader(rows.front())) return {};
    for (std::size_t r = 1; r < rows.size(); ++r) ReadRow(rows[r], static_cast<int>(r) + 1);
    if (m_dataRows == 0) m_report.Add(std::string(m_page), "has a header but no rows");
    return std::move(m_found);
  }

 private:
  bool RowFits(std::string_view row, int number) {
    if (row.size() > CsvPageScan::MaxLineBytes) {
      m_report.Add(fmt::format("{}, row {}", m_page, number),
                   fmt::format("is {} bytes long, more than the {} a row may hold", row.size(),
                               CsvPageScan::MaxLineBytes));
      return false;
    }
    const std::size_t control = ControlByte(row);
    if (control != std::string_view::npos) {
      // The pieces before the byte give its column: with 'a,b' in front of it there are two, so
      // column 2.
      const int column = static_cast<int>(Csv::Split(row.substr(0, control), Csv::NewParam).size());
      m_report.Add(fmt::format("{}, row {}, column {}", m_page, number, column),
                   fmt::format("holds the control byte 0x{:02x}; a page is plain text",
                               static_cast<unsigned char>(row[control])));
      return false;
    }
    return true;
  }

  bool ReadHeader(std::string_view row) {
    if (!RowFits(row, 1)) return false;
    m_header = Csv::Split(row, Csv::NewParam);
    if (m_header.size() < 2) {
      m_report.Add(fmt::format("{}, row 1", m_page), "the header names no columns (no comma in it)");
      return false;
    }
    std::map<std::string_view, int> seen;
    bool sound = true;
    // Starts after the corner cell, which no key uses, and goes on past a problem so that all bad
    // columns are named at once.
    for (std::size_t k = 1; k < m_header.size(); ++k) {
      const int column = static_cast<int>(k) + 1;
      const std::string_view name = Trimmed(m_header[k]);
      if (name.empty()) {
        m_report.Add(CsvPageScan::Place(m_page, 1, column, ""), "the header cell is empty");
        sound = false;
      } else if (auto [it, added] = seen.emplace(m_header[k], column); !added) {
        // Names are compared untrimmed, because keys are built from the raw text: 'health' and '
        // health' are different columns.
        m_report.Add(CsvPageScan::Place(m_page, 1, column, m_header[k]),
                     fmt::format("repeats the header of column {}", it->second));
        sound = false;
      }
    }
    return sound;
  }

  void ReadRow(std::string_view row, int number) {
    if (Trimmed(row).empty()) return;  // a blank line adds nothing
    // Counted before the checks, so a page whose rows were all refused is not also said to have
    // none.
    ++m_dataRows;
    // Taken before the checks so that a refused row can still be named to the caller; a row
    // without a comma is all name.
    const std::string_view name = row.substr(0, row.find(CsvConverter::NewParam));
    if (!RowFits(row, number)) {
      m_found.brokenRows.emplace_back(name);
      return;
    }
    const std::vector<std::string_view> cells = Csv::Split(row, Csv::NewParam);
    // The count must match exactly: under a header of 3 cells, 'Archer,100' has 2 and is refused,
    // and a trailing comma would add a cell.
    if (cells.size() != m_header.size()) {
      m_found.brokenRows.emplace_back(name);
      m_report.Add(fmt::format("{}, row {}", m_page, number),
                   fmt::format("has {} cells, the header has {}", cells.size(), m_header.size()));
      return;
    }
    if (Trimmed(name).empty()) {
      m_report.Add(fmt::format("{}, row {}, column 1", m_page, number), "the row has no name");
      return;
    }
    if (auto [it, added] = m_rowNames.emplace(name, number); !added) {
      // The first row with the name stands; the loader keeps its values too.
      m_report.Add(fmt::format("{}, row {}, column 1", m_page, number),
                   fmt::format("repeats the row '{}' of row {}", Shown(name), it->second));
      return;
    }
    for (std::size_t k = 1; k < cells.size(); ++k) ReadCell(name, cells[k], number, static_cast<int>(k));
  }

  void ReadCell(std::string_view name, std::string_view cell, int row, int index) {
    // A blank cell gives no value and no message here; if a rule needs its key, ContentCheck
    // reports it.
    if (Trimmed(cell).empty()) return;
    const int column = index + 1;
    // Same key form as CsvConverter builds, from the raw row and header text, so both name a value
    // alike.
    CsvCell parsed{fmt::format("{}_{}", name, m_header[static_cast<std::size_t>(index)]), 0.f, row, column};
    if (!InvariantNumberParser::TryParse(cell, parsed.value)) {
      m_report.Add(CsvPageScan::Place(m_page, row, column, m_header[static_cast<std::size_t>(index)]),
                   fmt::format("'{}' is not a finite number", Shown(cell)));
      m_found.brokenKeys.push_back(std::move(parsed.key));
      return;
    }
    m_found.cells.push_back(std::move(parsed));
  }

  std::string_view m_page;
  ContentReport& m_report;
  std::vector<std::string_view> m_header;
  std::map<std::string_view, int> m_rowNames;
  CsvPageCells m_found;
  int m_dataRows = 0;
};

}  // namespace

CsvPageCells CsvPageScan::Scan(std::string_view page, std::string_view text, ContentReport& report) {
  // A new scanner for each page, so the same row name may stand on two pages.
  return PageScanner(page, report).Scan(text);
}

std::string CsvPageScan::Place(std::string_view page, int row, int column, std::string_view header) {
  if (header.empty()) return fmt::format("{}, row {}, column {}", page, row, column);
  return fmt::format("{}, row {}, column {} '{}'", page, row, column, Shown(header));
}

}  // namespace game

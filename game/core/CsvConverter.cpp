/*
 * Turns a page's text into a dictionary of numbers. Line breaks are made alike first, then the
 * text is cut into rows and cells, and each cell is offered under a key built from its row and
 * column names. Split returns views, so the text it was given must outlive them.
 */
#include "game/core/CsvConverter.h"

#include <algorithm>

#include "game/core/InvariantNumberParser.h"

namespace game {
namespace {

// `from` must not be empty, or the search would never advance. Text put in is not searched again
// within the call.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(from, start);
    if (at == std::string_view::npos) break;
    result.append(text.substr(start, at - start));
    result.append(to);
    start = at + from.size();
  }
  result.append(text.substr(start));
  return result;
}

}  // namespace

std::vector<std::string_view> CsvConverter::Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + separator.size();
  }
}

// A carriage return ends a line as a line feed does: CR LF, a lone CR, or a
// CR doubled by an editor ("\r\r\n") never stays in a line.
std::vector<std::string> CsvConverter::Convert(std::string_view source) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= source.size()) {
    // No further break means the piece runs to the end. For 'a', CR, LF, 'b' the empty piece
    // between CR and LF is dropped, leaving two lines.
    const std::size_t end = std::min(source.find_first_of("\r\n", start), source.size());
    if (end > start) lines.emplace_back(source.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void CsvConverter::Convert(std::string_view source, ParameterDictionary& parameters) {
  parameters = ParameterDictionary{};
  const std::string text = PrepareTextGaps(source);
  const std::vector<std::string_view> rows = Split(text, RowBreak);
  const std::vector<std::string_view> header = Split(rows.front(), NewParam);
  std::string key;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string_view> cells = Split(rows[r], NewParam);
    // Cells beyond the header, or header names beyond the cells, are ignored.
    for (std::size_t k = 1; k < cells.size() && k < header.size(); ++k) {
      key.assign(cells[0]);
      key += '_';
      key += header[k];
      AddFloatParameter(cells[k], key, parameters);
    }
  }
}

void CsvConverter::AddFloatParameter(std::string_view cell, const std::string& key, ParameterDictionary& parameters) {
  float value = 0.f;
  if (!InvariantNumberParser::TryParse(cell, value)) return;
  parameters.emplace(key, value);  // keeps the first value of a key
}

std::string CsvConverter::PrepareTextGaps(std::string_view text) {
  // Pairs go before single breaks, or one CR LF would make two rows. CR LF also goes before LF CR:
  // two CR LF in a row would otherwise give three breaks.
  std::string result = ReplaceAll(text, "\r\n", RowBreak);
  result = ReplaceAll(result, "\n\r", RowBreak);
  result = ReplaceAll(result, "\n", RowBreak);
  return ReplaceAll(result, "\r", RowBreak);
}

}  // namespace game

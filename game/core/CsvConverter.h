#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/core/UnitsSettings.h"

namespace game {

// Turns an exported spreadsheet page into parameters. Row 0 is the header; every
// further row gives keys "<first cell>_<header cell>" for its other cells. There
// is no quoting: a comma always ends a cell and a line break always ends a row.
class CsvConverter {
 public:
  static constexpr std::string_view NewLine = "\n";
  static constexpr std::string_view NewParam = ",";
  // What PrepareTextGaps leaves between rows.
  static constexpr std::string_view RowBreak = "\\n";

  // The text split at every line feed and every carriage return, empty pieces
  // dropped (one entry per line of a plain list such as the nickname list), so
  // lists written on any system read alike and no entry holds a line break.
  static std::vector<std::string> Convert(std::string_view source);
  // Builds a fresh dictionary from one page into `parameters`. Within a page the
  // first value for a key wins; a cell that is not a number is skipped.
  static void Convert(std::string_view source, ParameterDictionary& parameters);
  // Adds `key` = the number in `cell`, unless the cell is not a number or the key is taken.
  static void AddFloatParameter(std::string_view cell, const std::string& key, ParameterDictionary& parameters);
  // Every CR LF, LF CR, LF and CR (in that order) becomes the two characters "\n".
  static std::string PrepareTextGaps(std::string_view text);
  // The pieces between the separators, empty ones kept (an empty text is one empty piece).
  static std::vector<std::string_view> Split(std::string_view text, std::string_view separator);
};

}  // namespace game

#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

// What one parameter must be for the game to play sensibly: present, a number
// (a whole one where the game reads it as an integer) and within a range.
struct ParameterRule {
  enum class Kind { Number, WholeNumber };
  std::string key;
  std::string_view page;  // the sheet that is meant to hold it
  Kind kind = Kind::Number;
  float min = 0.f;
  bool minExcluded = false;  // "above min" rather than "at least min"
  float max = 0.f;
};

// The rules of every key the game reads, for the given unit key words. Rules
// between keys (a price within the gold cap, a range's min below its max, a
// level within the top level) are ContentCheck's.
class ParameterRules {
 public:
  static std::vector<ParameterRule> For(const std::vector<std::string>& unitKeys);
  // The readable name of a sheet ("units"), for messages.
  static std::string_view PageName(std::string_view sheetId);
};

}  // namespace game

#pragma once
#include <string_view>

namespace game {

// Reads a number the way the balance spreadsheet writes it, in the invariant
// culture and as permissively as that culture allows: surrounding white space, a
// leading or trailing sign, parentheses for a negative value, a decimal point, an
// exponent and the generic currency sign (U+00A4). Thousands separators never
// reach a cell, since a comma always ends one.
class InvariantNumberParser {
 public:
  // False for anything that is not such a number, and for a value that does not
  // fit a float (infinities and not-a-number are refused too).
  static bool TryParse(std::string_view text, float& value);
};

}  // namespace game

/*
 * Turns a spreadsheet cell into a float in three passes over one cursor: leading marks, digits
 * with exponent, trailing marks. The outer passes share one Affixes record, so a sign or currency
 * mark used in front is not accepted again behind. The digits are first rewritten into a plain
 * string, which a classic-locale stream converts, so the program's global locale has no say. The
 * caller's value is written only when the whole text was consumed and the number fits a float.
 */
#include "game/core/InvariantNumberParser.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace game {
namespace {

constexpr std::string_view kCurrencySign = "\xC2\xA4";

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Cursor {
 public:
  explicit Cursor(std::string_view text) : m_text(text) {}
  // The '\0' given at the end is neither digit nor white space, so the reading loops stop there by
  // themselves. AtEnd is still needed to tell the end from a real NUL character in the text.
  char Peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }
  bool AtEnd() const { return m_pos >= m_text.size(); }
  void Advance() { ++m_pos; }
  bool Match(std::string_view token) {
    // substr shortens the token near the end of the text, so a remainder that is too short simply
    // fails to match.
    if (m_text.substr(m_pos, token.size()) != token) return false;
    m_pos += token.size();
    return true;
  }
  std::size_t Position() const { return m_pos; }
  void Rewind(std::size_t pos) { m_pos = pos; }

 private:
  std::string_view m_text;
  std::size_t m_pos = 0;
};

struct Affixes {
  bool signSeen = false;
  bool negative = false;
  bool openParenthesis = false;
  bool currencySeen = false;
};

// At most one sign per number, in front or behind: "-5" and "5-" both give -5, while "-5-" leaves
// its last character unread and is refused.
bool MatchSign(Cursor& c, Affixes& a) {
  if (a.signSeen) return false;
  if (c.Match("+")) {
    a.signSeen = true;
    return true;
  }
  if (c.Match("-")) {
    a.signSeen = a.negative = true;
    return true;
  }
  return false;
}

bool MatchCurrency(Cursor& c, Affixes& a) {
  if (a.currencySeen || !c.Match(kCurrencySign)) return false;
  a.currencySeen = true;
  return true;
}

// White space may not follow a sign directly ("- 5"), unless a currency sign came in between.
void ReadLeading(Cursor& c, Affixes& a) {
  while (true) {
    const bool whiteAllowed = !a.signSeen || a.currencySeen;
    if (whiteAllowed && IsWhite(c.Peek())) {
      c.Advance();
    } else if (MatchSign(c, a) || MatchCurrency(c, a)) {
      continue;
    } else if (!a.signSeen && c.Match("(")) {
      // The parenthesis takes the place of the sign, so "(5)" gives -5 and "(-5)" is refused.
      a.signSeen = a.negative = a.openParenthesis = true;
    } else {
      return;
    }
  }
}

void ReadTrailing(Cursor& c, Affixes& a) {
  while (true) {
    if (IsWhite(c.Peek())) {
      c.Advance();
    } else if (MatchSign(c, a) || MatchCurrency(c, a)) {
      continue;
    } else if (a.openParenthesis && c.Match(")")) {
      a.openParenthesis = false;
    } else {
      return;
    }
  }
}

// Digits with at most one decimal point, then an optional exponent. Writes a
// plain "int.frac[e[-]exp]" form that the classic locale reads.
bool ReadMantissaAndExponent(Cursor& c, std::string& plain) {
  std::string integerPart;
  std::string fractionPart;
  bool decimalPoint = false;
  while (true) {
    const char ch = c.Peek();
    if (IsDigit(ch)) {
      (decimalPoint ? fractionPart : integerPart) += ch;
    } else if (ch == '.' && !decimalPoint) {
      decimalPoint = true;
    } else {
      break;
    }
    c.Advance();
  }
  if (integerPart.empty() && fractionPart.empty()) return false;
  // The stream gets digits on both sides of the point: ".5" becomes "0.5" and "5." becomes "5.0".
  plain = (integerPart.empty() ? "0" : integerPart) + "." + (fractionPart.empty() ? "0" : fractionPart);

  if (c.Peek() != 'e' && c.Peek() != 'E') return true;
  const std::size_t beforeExponent = c.Position();
  c.Advance();
  std::string exponent = "e";
  // A plus is consumed but not copied, so "1e+3" becomes "1.0e3".
  if (!c.Match("+") && c.Match("-")) exponent += '-';
  if (!IsDigit(c.Peek())) {
    c.Rewind(beforeExponent);  // an "e" without digits is not an exponent
    return true;
  }
  while (IsDigit(c.Peek())) {
    exponent += c.Peek();
    c.Advance();
  }
  plain += exponent;
  return true;
}

// One stream for every cell: building a stream and its locale per cell cost
// more than the parse itself when start-up reads the balance pages.
std::istringstream& ClassicStream() {
  thread_local std::istringstream in = [] {
    std::istringstream stream;
    stream.imbue(std::locale::classic());
    return stream;
  }();
  return in;
}

bool ToFloat(const std::string& plain, bool negative, float& value) {
  std::istringstream& in = ClassicStream();
  // Reading the previous number to its end leaves the end-of-file flag set, and str() does not
  // reset it; without clear() the next read would fail.
  in.clear();
  in.str(plain);
  double parsed = 0.0;
  in >> parsed;
  // The range is checked while the value is still a double, because narrowing one that is too
  // large is undefined. "1e39" fits a double but is refused here.
  if (in.fail() || !std::isfinite(parsed) || std::fabs(parsed) > std::numeric_limits<float>::max()) return false;
  value = static_cast<float>(negative ? -parsed : parsed);
  return true;
}

}  // namespace

bool InvariantNumberParser::TryParse(std::string_view text, float& value) {
  Cursor cursor(text);
  Affixes affixes;
  ReadLeading(cursor, affixes);
  std::string plain;
  if (!ReadMantissaAndExponent(cursor, plain)) return false;
  ReadTrailing(cursor, affixes);
  if (affixes.openParenthesis || !cursor.AtEnd()) return false;
  return ToFloat(plain, affixes.negative, value);
}

}  // namespace game

/*
 * Checks how CSV text turns into a table of float parameters keyed "<row name>_<column header>",
 * and how a single cell is read as a number. The table cases go through a local helper that hands
 * the converter a table which already holds an entry, so an exact match also shows that old
 * entries are gone. The number cases are a list of literals run through one parameterised test.
 * The closing cases cover the text helpers, which mark line breaks inside a text and split a plain
 * list into its lines.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/CsvConverter.h"
#include "game/core/InvariantNumberParser.h"

namespace {

using game::CsvConverter;
using game::ParameterDictionary;

// The "stale" entry goes in before the call, so a test that expects an exact or an empty table
// fails if the converter merely adds to what it was given.
ParameterDictionary Convert(const std::string& text) {
  ParameterDictionary parameters{{"stale", 1.f}};
  CsvConverter::Convert(text, parameters);
  return parameters;
}

// The value is compared only when parses is true; the 0 given with a refused text is a filler.
struct NumberCase {
  const char* text;
  bool parses;
  float value;
};

class InvariantNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(InvariantNumberTest, ParsesLikeTheSpreadsheetWritesNumbers) {
  const NumberCase& c = GetParam();
  // No case expects this start value, so an accepted text that leaves the output unwritten fails
  // the comparison.
  float value = -12345.f;
  EXPECT_EQ(game::InvariantNumberParser::TryParse(c.text, value), c.parses) << '"' << c.text << '"';
  if (c.parses) {
    EXPECT_FLOAT_EQ(value, c.value) << '"' << c.text << '"';
  }
}

// A minus may lead or trail and brackets negate, so "2-" gives -2 and "(4)" gives -4, but the
// styles do not combine: "-(5)" and "-5-" are refused. Spaces count by place: "(4 )" and "2 -"
// pass, "( 4)" and "- 5" do not. "1e99" is refused because no float can hold it. One literal is
// split before its 3 because a hex escape would otherwise take the digit in as part of the byte.
INSTANTIATE_TEST_SUITE_P(
    Cells, InvariantNumberTest,
    ::testing::Values(NumberCase{"12.5", true, 12.5f}, NumberCase{"3", true, 3.f}, NumberCase{".5", true, 0.5f},
                      NumberCase{"5.", true, 5.f}, NumberCase{"  7 \t", true, 7.f}, NumberCase{"-2", true, -2.f},
                      NumberCase{"+2", true, 2.f}, NumberCase{"2-", true, -2.f}, NumberCase{"2 -", true, -2.f},
                      NumberCase{"(4)", true, -4.f}, NumberCase{"(4 )", true, -4.f}, NumberCase{"( 4)", false, 0.f},
                      NumberCase{"1e3", true, 1000.f}, NumberCase{"2.5E-1", true, 0.25f},
                      NumberCase{"\xC2\xA4"
                                 "3",
                                 true, 3.f},
                      NumberCase{"3 \xC2\xA4", true, 3.f}, NumberCase{"-\xC2\xA4 3", true, -3.f},
                      NumberCase{"", false, 0.f}, NumberCase{"   ", false, 0.f}, NumberCase{"word", false, 0.f},
                      NumberCase{"12.5x", false, 0.f}, NumberCase{"1.2.3", false, 0.f}, NumberCase{".", false, 0.f},
                      NumberCase{"- 5", false, 0.f}, NumberCase{"(5", false, 0.f}, NumberCase{"5)", false, 0.f},
                      NumberCase{"-(5)", false, 0.f}, NumberCase{"--5", false, 0.f}, NumberCase{"-5-", false, 0.f},
                      NumberCase{"5e", false, 0.f}, NumberCase{"1e99", false, 0.f}, NumberCase{"NaN", false, 0.f},
                      NumberCase{"Infinity", false, 0.f}, NumberCase{"0x10", false, 0.f},
                      NumberCase{"$5", false, 0.f}));

TEST(CsvConverterTest, EveryLineBreakStyleSplitsRowsAlike) {
  for (const char* lineBreak : {"\r\n", "\n\r", "\n", "\r"}) {
    const std::string br = lineBreak;
    const ParameterDictionary p = Convert("Name,damage,health" + br + "A,1,2" + br + "B,3,4" + br);
    EXPECT_EQ(p, (ParameterDictionary{{"A_damage", 1.f}, {"A_health", 2.f}, {"B_damage", 3.f}, {"B_health", 4.f}}))
        << "line break of " << br.size() << " characters";
  }
}

TEST(CsvConverterTest, BlankLinesAndATrailingBreakAddNothing) {
  const ParameterDictionary p = Convert("Name,damage\n\nA,1\r\n\r\n\nB,2\n");
  EXPECT_EQ(p, (ParameterDictionary{{"A_damage", 1.f}, {"B_damage", 2.f}}));
}

TEST(CsvConverterTest, LongRowsIgnoreExtraCellsShortRowsAddWhatTheyHave) {
  // The 3 and 4 of the first row stand under no header, so no key can be formed for them. Cells
  // that a short row lacks leave their keys absent rather than 0.
  const ParameterDictionary p = Convert("Name,damage,health\nLong,1,2,3,4\nShort,5\nOnlyKey\n");
  EXPECT_EQ(p, (ParameterDictionary{{"Long_damage", 1.f}, {"Long_health", 2.f}, {"Short_damage", 5.f}}));
}

TEST(CsvConverterTest, AWordInANumberCellIsSkipped) {
  EXPECT_EQ(Convert("Name,damage,health\nX,12.5,strong"), (ParameterDictionary{{"X_damage", 12.5f}}));
}

TEST(CsvConverterTest, WithinAPageTheFirstRowOfAKeyWins) {
  EXPECT_EQ(Convert("Name,price\nDog,3\nDog,9\n"), (ParameterDictionary{{"Dog_price", 3.f}}));
}

TEST(CsvConverterTest, AnUnparsableFirstValueLeavesTheKeyToALaterRow) {
  // A key belongs to the first cell that parses, not to the first row that names it: "cheap"
  // claims nothing, so the 9 still gets in.
  EXPECT_EQ(Convert("Name,price\nDog,cheap\nDog,9\n"), (ParameterDictionary{{"Dog_price", 9.f}}));
}

TEST(CsvConverterTest, HeaderColumnZeroIsUnusedAndEmptyFirstCellsGiveUnderscoreKeys) {
  EXPECT_EQ(Convert("whatever,min\n,4\n"), (ParameterDictionary{{"_min", 4.f}}));
}

TEST(CsvConverterTest, HeaderOnlyEmptyAndBinaryPagesGiveAnEmptyTable) {
  EXPECT_TRUE(Convert("Name,damage,health").empty());
  EXPECT_TRUE(Convert("").empty());
  // The array holds a zero byte, so the string is built with an explicit length; sizeof also
  // counts the terminator, hence the minus one.
  const char raw[] = "\x00\xff\xfe,\x01\n\x02,\x80\x81\r\x7f";
  const std::string garbage(raw, sizeof raw - 1);
  EXPECT_TRUE(Convert(garbage).empty());
}

TEST(CsvConverterTest, TextGapsBecomeBackslashN) {
  EXPECT_EQ(CsvConverter::PrepareTextGaps("a\r\nb\n\rc\nd\re"), "a\\nb\\nc\\nd\\ne");
  // Three break characters make two breaks, one pair and one single, whichever way they are
  // paired.
  EXPECT_EQ(CsvConverter::PrepareTextGaps("a\n\r\nb"), "a\\n\\nb");
}

TEST(CsvConverterTest, PlainListDropsEmptyLinesAndLineEndCarriageReturns) {
  EXPECT_EQ(CsvConverter::Convert(std::string_view("Ann\n\nBob\r\nCy\n")),
            (std::vector<std::string>{"Ann", "Bob", "Cy"}));
}

// Every line end an editor leaves: no carriage return stays in an entry.
TEST(CsvConverterTest, PlainListEndsLinesAtEveryCarriageReturn) {
  const struct {
    std::string_view text;
    std::vector<std::string> lines;
  } cases[] = {
      {"Ann\r\r\nBob", {"Ann", "Bob"}},  // a doubled CR before the LF (the nickname finding)
      {"Ann\r\r\n", {"Ann"}},
      {"Ann\rBob\rCy", {"Ann", "Bob", "Cy"}},  // old Mac line ends
      {"Ann\n\rBob", {"Ann", "Bob"}},
      {"\r\n\r", {}},
      {"Ann", {"Ann"}},
  };
  for (const auto& c : cases) {
    // PrintToString escapes control characters, so a failing case shows which line ends it had.
    EXPECT_EQ(CsvConverter::Convert(c.text), c.lines) << testing::PrintToString(std::string(c.text));
  }
}

}  // namespace

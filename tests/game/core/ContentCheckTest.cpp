/*
 * Damages the stored content pages in memory and checks how the content check reports it. The
 * tests begin with ReadStoredPages, change the copy through PageOf, Replace or the functions made
 * by Swap and Whole, and pass it to CheckPages together with the unit keys of the game's settings.
 * The report is then judged by its message and by its number of problems, so both a missed fault
 * and a flood of follow-up complaints fail. The stored files themselves are not touched.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/ContentCheck.h"
#include "game/core/CsvDownloader.h"
#include "game/core/CsvPageScan.h"
#include "game/core/SettingsLoader.h"

namespace {

using game::ContentCheck;
using game::ContentPage;
using game::ContentReport;
using game::CsvDownloader;

// These keys tell the check which units must have values, so a row lost from the units page is
// noticed even when the page itself reads well.
std::vector<std::string> ShippedUnitKeys() {
  std::vector<std::string> keys;
  for (const game::UnitCardPtr& card : game::SettingsLoader::GetSettings().AllCards) keys.push_back(card->unitNameKey);
  return keys;
}

// Returns a reference into the given vector, so changes reach the caller's pages; it stays valid
// as long as the vector is not resized. An unknown sheet throws, which fails the running test.
ContentPage& PageOf(std::vector<ContentPage>& pages, std::string_view sheetId) {
  for (ContentPage& page : pages) {
    if (page.sheetId == sheetId) return page;
  }
  throw std::runtime_error("no such page");
}

// Changes the first occurrence only, so the search text must be long enough to single out its
// place. The page's text must be present, as it is used without a check. Its recorded size is left
// as it was.
void Replace(std::vector<ContentPage>& pages, std::string_view sheetId, const std::string& from, const std::string& to) {
  std::string& text = *PageOf(pages, sheetId).text;
  const std::size_t at = text.find(from);
  // If the shipped content changes and the text is no longer found, the failure says so here,
  // instead of the check appearing to overlook damage that was never done. The assertion leaves
  // only this function, not the calling test.
  ASSERT_NE(at, std::string::npos) << "the shipped page holds '" << from << "'";
  text.replace(at, from.size(), to);
}

// The baseline for the other tests: undamaged pages give no problems, so whatever they report
// comes from the damage they did.
TEST(ContentCheck, TheShippedContentPasses) {
  const std::vector<ContentPage> pages = ContentCheck::ReadStoredPages();
  ASSERT_EQ(pages.size(), 5u);
  for (const ContentPage& page : pages) ASSERT_TRUE(page.text) << page.sheetId;
  const ContentReport report = ContentCheck::CheckPages(pages, ShippedUnitKeys());
  EXPECT_TRUE(report.Passed()) << report.Message();
}

// One way to spoil the pages and what must come of it. The expected text has to stand at the start
// of a line of the message, and the problem count covers the whole report.
struct DamageCase {
  const char* name;
  std::function<void(std::vector<ContentPage>&)> damage;
  std::string expected;  // one line of the message
  std::size_t problems;
};

constexpr std::string_view kUnits = CsvDownloader::UnitsSheet;
constexpr std::string_view kPresets = CsvDownloader::DefaultPresetsSheet;
const std::string kUnitsPage = "page 1761667677 (units)";
// The complete Dog row, 40 bytes and 15 cells. It is row 5 of the page, counting the header as row
// 1.
const std::string kDog = "Dog,2,1,2,55,9,5.5,30,0,3,1.1,0.6,10,0,1";

// The texts are captured by value because the function runs long after the arguments are gone. The
// sheet is kept as a view, so it must refer to lasting storage, as the sheet constants do.
std::function<void(std::vector<ContentPage>&)> Swap(std::string_view sheet, std::string from, std::string to) {
  return [sheet, from, to](std::vector<ContentPage>& pages) { Replace(pages, sheet, from, to); };
}

// Replaces a page's whole text, where no text stands for a page that was not read. A size of 0
// means that it follows from the text. Giving one explicitly describes a file that exists but was
// left unread, as in the 50 << 20 = 52428800 byte case.
std::function<void(std::vector<ContentPage>&)> Whole(std::string_view sheet, std::optional<std::string> text,
                                                     std::uintmax_t size = 0) {
  return [sheet, text, size](std::vector<ContentPage>& pages) {
    ContentPage& page = PageOf(pages, sheet);
    page.text = text;
    page.size = size ? size : (text ? text->size() : 0);
  };
}

TEST(ContentCheck, EveryKindOfDamageIsNamedWithItsPlace) {
  // Most entries expect a single problem, so one fault must not set off others: a missing page
  // does not also report every value it would have held. The exception is the repeated row, where
  // the repeat is joined by 13 further problems. Texts with a zero byte are built with an explicit
  // length, 16 and 7, since they would otherwise end at that byte. The long line is 40 + 5000 =
  // 5040 bytes. A health of 1e39 does not fit a float and is refused as a number, while 1e30 does
  // fit and is refused by its range.
  const std::vector<DamageCase> cases = {
      {"missing page", Whole(kUnits, std::nullopt), kUnitsPage + ": is missing (GameSettings/1761667677.csv)", 1},
      {"empty page", Whole(kUnits, ""), kUnitsPage + ": is empty", 1},
      {"blank page", Whole(kUnits, "\r\n \n"), kUnitsPage + ": is empty", 1},
      {"header only", Whole(kUnits, "Unit,price,health\n"), kUnitsPage + ": has a header but no rows", 1},
      {"header without columns", Whole(kUnits, "Unit\nDog\n"), kUnitsPage + ", row 1: the header names no columns", 1},
      {"garbled", Whole(kUnits, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
       kUnitsPage + ", row 1: the header names no columns (no comma in it)", 1},
      {"garbled rows", Whole(kUnits, "Unit,price,health\nDog,\x02\x7f,1\n"),
       kUnitsPage + ", row 2, column 2: holds the control byte 0x02; a page is plain text", 1},
      {"too large to read", Whole(kUnits, std::nullopt, 50u << 20),
       kUnitsPage + ": is 52428800 bytes, more than the 1048576 a page may hold", 1},
      {"short row", Swap(kUnits, kDog, "Dog,2,1,2,55"), kUnitsPage + ", row 5: has 5 cells, the header has 15", 1},
      {"shifted cells", Swap(kUnits, "Dog,2,", "Dog,,2,"), kUnitsPage + ", row 5: has 16 cells, the header has 15", 1},
      {"a word", Swap(kUnits, "Dog,2,", "Dog,abc,"),
       kUnitsPage + ", row 5, column 2 'price': 'abc' is not a finite number", 1},
      {"not a number", Swap(kUnits, "Dog,2,1,2,55", "Dog,2,1,2,NaN"),
       kUnitsPage + ", row 5, column 5 'health': 'NaN' is not a finite number", 1},
      {"beyond a float", Swap(kUnits, "Dog,2,1,2,55", "Dog,2,1,2,1e39"),
       kUnitsPage + ", row 5, column 5 'health': '1e39' is not a finite number", 1},
      {"NUL byte", Swap(kUnits, "Dog,2,", std::string("Dog,2\0,", 7)),
       kUnitsPage + ", row 5, column 2: holds the control byte 0x00; a page is plain text", 1},
      {"long line", Swap(kUnits, kDog, kDog + std::string(5000, ' ')),
       kUnitsPage + ", row 5: is 5040 bytes long, more than the 4096 a row may hold", 1},
      {"repeated row", Swap(kUnits, "Ninja,", "Dog,"), kUnitsPage + ", row 6, column 1: repeats the row 'Dog' of row 5",
       14},  // and the Ninja's keys are gone
      {"repeated header", Swap(kUnits, "Unit,price,rarity", "Unit,price,price"),
       kUnitsPage + ", row 1, column 3 'price': repeats the header of column 2", 1},
      {"missing cell", Swap(kUnits, "Dog,2,1,2,55", "Dog,2,1,2,"),
       kUnitsPage + ": no value for 'Dog_health' (row 'Dog', column 'health')", 1},
      {"king health -100", Swap(kUnits, "King,0,0,0,2000", "King,0,0,0,-100"),
       kUnitsPage + ", row 2, column 5 'health': 'King_health' is -100; it must be above 0 and at most 1000000", 1},
      {"health 1e30", Swap(kUnits, "Dog,2,1,2,55", "Dog,2,1,2,1e30"),
       kUnitsPage + ", row 5, column 5 'health': 'Dog_health' is 1e+30; it must be above 0 and at most 1000000", 1},
      {"attack duration 0", Swap(kUnits, "Swordsman,3,1,3,110,16,3,30,0,5,1.4,1,", "Swordsman,3,1,3,110,16,3,30,0,5,1.4,0,"),
       kUnitsPage + ", row 4, column 12 'attackDuration': 'Swordsman_attackDuration' is 0; it must be above 0", 1},
      {"price above the gold cap", Swap(kUnits, "Dog,2,", "Dog,99999999999,"),
       kUnitsPage + ", row 5, column 2 'price': 'Dog_price' is 100000000000, above the gold cap "
                    "('MaxMana_DefaultPreset' is 30)",
       1},
      {"negative price", Swap(kUnits, "Dog,2,", "Dog,-2,"),
       kUnitsPage + ", row 5, column 2 'price': 'Dog_price' is -2; it must be at least 0", 1},
      {"fractional price", Swap(kUnits, "Dog,2,", "Dog,2.5,"),
       kUnitsPage + ", row 5, column 2 'price': 'Dog_price' is 2.5; it must be a whole number at least 0", 1},
      {"max mana -30", Swap(kPresets, "MaxMana,30", "MaxMana,-30"),
       "page 1697122301 (default presets), row 2, column 2 'DefaultPreset': 'MaxMana_DefaultPreset' is -30; it must be "
       "at least 1 and at most 1000000",
       1},
      {"gold interval 0", Swap(kPresets, "ManaRegenDuration,1.4", "ManaRegenDuration,0"),
       "page 1697122301 (default presets), row 3, column 2 'DefaultPreset': 'ManaRegenDuration_DefaultPreset' is 0; it "
       "must be above 0",
       1},
      {"range upside down", Swap(CsvDownloader::RewardsSheet, "XpReward,40,61", "XpReward,70,61"),
       "page 2002542924 (rewards), row 2, column 2 'min': 'XpReward_min' is 70, above 'XpReward_max' (61)", 1},
      {"unlock above the top level", Swap(kUnits, "BlastMage,7,3,8,65,24,2.3,6,6", "BlastMage,7,3,8,65,24,2.3,6,31"),
       kUnitsPage + ", row 10, column 9 'unlockLevel': 'BlastMage_unlockLevel' is 31, above the top player level "
                    "('PlayerLevel_Max' is 30)",
       1},
      {"gold speed-up of 100 %", Swap(CsvDownloader::GameModesSheet, "TarvexMode,1,3", "TarvexMode,1,100"),
       "page 1951390667 (game modes), row 2, column 3 'increaseSpeed': 'TarvexMode_increaseSpeed' is 100; it must be "
       "at least 0 and at most 99",
       1},
  };
  const std::vector<std::string> units = ShippedUnitKeys();
  // The files are read once, and each case then damages its own copy, so no damage carries over to
  // the next.
  const std::vector<ContentPage> shipped = ContentCheck::ReadStoredPages();
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ContentPage> pages = shipped;
    c.damage(pages);
    const ContentReport report = ContentCheck::CheckPages(pages, units);
    const std::string message = report.Message();
    // The leading line break ties the match to the start of a line. The line may go on after the
    // expected text.
    EXPECT_NE(message.find("\n" + c.expected), std::string::npos) << message;
    EXPECT_EQ(report.Problems().size(), c.problems) << message;
  }
}

TEST(ContentCheck, EveryProblemOfAllPagesIsInOneMessage) {
  std::vector<ContentPage> pages = ContentCheck::ReadStoredPages();
  Replace(pages, kUnits, "King,0,0,0,2000", "King,0,0,0,-100");
  Replace(pages, kPresets, "MaxMana,30", "MaxMana,-30");
  // Only the text is removed. The three faults lie on three different pages, which shows that the
  // check does not stop at the first bad page.
  PageOf(pages, CsvDownloader::UpgradesSheet).text.reset();
  const ContentReport report = ContentCheck::CheckPages(pages, ShippedUnitKeys());
  ASSERT_EQ(report.Problems().size(), 3u) << report.Message();
  const std::string message = report.Message();
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // message opens with the headline.
  EXPECT_EQ(message.rfind("The game's content is damaged (3 problems)", 0), 0u) << message;
  EXPECT_NE(message.find("'King_health' is -100"), std::string::npos);
  EXPECT_NE(message.find("'MaxMana_DefaultPreset' is -30"), std::string::npos);
  EXPECT_NE(message.find("page 1918884805 (upgrades): is missing"), std::string::npos);
}

TEST(ContentCheck, AVeryLongReportListsItsFirstProblemsAndCountsTheRest) {
  std::vector<ContentPage> pages = ContentCheck::ReadStoredPages();
  // A reference, so the loop below changes the page inside the vector and not a copy of its text.
  std::string& units = *PageOf(pages, kUnits).text;
  for (char& c : units) {
    if (c == '0') c = 'x';  // a zero in every row turns into a word
  }
  const ContentReport report = ContentCheck::CheckPages(pages, ShippedUnitKeys());
  // The cut-off must really be exceeded, or there would be no remainder to announce; it would also
  // make the subtraction below wrap around, as the counts are unsigned.
  ASSERT_GT(report.Problems().size(), ContentReport::MaxListed);
  const std::string message = report.Message();
  EXPECT_NE(message.find(fmt::format("... and {} more", report.Problems().size() - ContentReport::MaxListed)),
            std::string::npos);
}

}  // namespace

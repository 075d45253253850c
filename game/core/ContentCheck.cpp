/*
 * Collects what is wrong in the stored balance pages into one report. The pages are scanned into a
 * table that remembers where each value came from, then each rule is tried on its key, and last
 * come the comparisons between keys. That order matters: the comparisons read only values that
 * passed their own rule, so one bad cell does not set off further messages. Problems the scan has
 * told about are remembered too, which keeps the missing-key message for keys nothing else
 * explains.
 */
#include "game/core/ContentCheck.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "engine/core/Resources.h"
#include "game/core/CsvDownloader.h"
#include "game/core/CsvPageScan.h"
#include "game/core/ParameterRules.h"

namespace game {
namespace {

struct PlacedValue {
  CsvCell cell;
  std::string page;  // its label
  std::string header;
};

using PlacedTable = std::map<std::string, PlacedValue, std::less<>>;

// Cuts at the first underscore, as ApplyRule does: 'ChestWinFill_min' gives 'min'. Without an
// underscore the header is empty and Place leaves it out.
std::string HeaderOf(const std::string& key) {
  const std::size_t split = key.find('_');
  return split == std::string::npos ? std::string() : key.substr(split + 1);
}

std::string PlaceOf(const PlacedValue& v) { return CsvPageScan::Place(v.page, v.cell.row, v.cell.column, v.header); }

// The largest float as maximum stands for no upper limit, so only the lower bound is shown. An
// excluded minimum of 0 with maximum 5 reads 'above 0 and at most 5'.
std::string RangeText(const ParameterRule& rule) {
  const std::string low = fmt::format("{} {}", rule.minExcluded ? "above" : "at least", rule.min);
  if (rule.max == std::numeric_limits<float>::max()) return low;
  return fmt::format("{} and at most {}", low, rule.max);
}

class TableCheck {
 public:
  TableCheck(const std::vector<ContentPage>& pages, ContentReport& report) : m_report(report) {
    for (const ContentPage& page : pages) AddPage(page);
  }

  void Apply(const std::vector<ParameterRule>& rules) {
    for (const ParameterRule& rule : rules) ApplyRule(rule);
  }

  // A value both keys hold soundly; none when either is missing or broken (already reported).
  const PlacedValue* Sound(const std::string& key) const {
    auto it = m_table.find(key);
    return it == m_table.end() || m_broken.count(key) ? nullptr : &it->second;
  }

 private:
  void AddPage(const ContentPage& page) {
    const std::string label = ContentCheck::PageLabel(page.sheetId);
    if (!page.text) {
      // Without text, the size tells the cases apart: over the limit means the page was left
      // unread, otherwise it is reported missing.
      if (page.size > CsvPageScan::MaxPageBytes) {
        m_report.Add(label, fmt::format("is {} bytes, more than the {} a page may hold", page.size,
                                        CsvPageScan::MaxPageBytes));
      } else {
        m_report.Add(label, fmt::format("is missing (GameSettings/{}.csv)", page.sheetId));
      }
      m_unreadable.insert(page.sheetId);
      return;
    }
    CsvPageCells found = CsvPageScan::Scan(label, *page.text, m_report);
    // A page that gave nothing is reported once, not once per key it should hold.
    if (found.cells.empty()) m_unreadable.insert(page.sheetId);
    // Gathered over the pages, since the rules are only applied once all of them are in.
    m_reported.insert(found.brokenKeys.begin(), found.brokenKeys.end());
    m_reportedRows.insert(found.brokenRows.begin(), found.brokenRows.end());
    for (CsvCell& cell : found.cells) {
      // Key and header are copied out first, because the cell, with its own key, is moved into the
      // value below.
      std::string header = HeaderOf(cell.key);
      std::string key = cell.key;
      m_table.emplace(std::move(key), PlacedValue{std::move(cell), label, std::move(header)});  // the first page wins
    }
  }

  void ApplyRule(const ParameterRule& rule) {
    auto it = m_table.find(rule.key);
    if (it == m_table.end()) {
      m_broken.insert(rule.key);
      const std::size_t split = rule.key.find('_');
      // A missing key stays silent when its whole page gave nothing, its cell was no number, or
      // its row was refused; each of these is already in the report. For 'PlayerLevel_Max' the row
      // looked up is 'PlayerLevel'.
      if (m_unreadable.count(rule.page) || m_reported.count(rule.key) ||
          m_reportedRows.count(rule.key.substr(0, split))) {
        return;  // already told
      }
      m_report.Add(ContentCheck::PageLabel(std::string(rule.page)),
                   fmt::format("no value for '{}' (row '{}', column '{}')", rule.key, rule.key.substr(0, split),
                               split == std::string::npos ? std::string() : rule.key.substr(split + 1)));
      m_broken.insert(rule.key);
      return;
    }
    const float value = it->second.cell.value;
    // Truncating drops the fraction, so 3 passes this test and 2.5 is refused. The return keeps a
    // value from being reported again for its range.
    if (rule.kind == ParameterRule::Kind::WholeNumber && std::trunc(value) != value) {
      Broken(it->second, fmt::format("'{}' is {}; it must be a whole number {}", rule.key, value, RangeText(rule)));
      return;
    }
    // With a minimum of 0, a value of 0 fails if the minimum is excluded and passes if not; the
    // maximum itself is allowed.
    const bool low = rule.minExcluded ? value <= rule.min : value < rule.min;
    if (low || value > rule.max) {
      Broken(it->second, fmt::format("'{}' is {}; it must be {}", rule.key, value, RangeText(rule)));
    }
  }

  void Broken(const PlacedValue& value, std::string what) {
    m_report.Add(PlaceOf(value), std::move(what));
    m_broken.insert(value.cell.key);
  }

  ContentReport& m_report;
  PlacedTable m_table;
  // Keys missing or outside their rule; Sound hides them from the comparisons.
  std::set<std::string, std::less<>> m_broken;
  std::set<std::string, std::less<>> m_unreadable;  // sheet ids
  std::set<std::string, std::less<>> m_reported;    // keys whose cell was reported
  std::set<std::string, std::less<>> m_reportedRows;
};

// Equal values pass. The message points at the cell of `key`, not of the limit, and nothing is
// said when either value is unsound.
void CheckAtMost(const TableCheck& table, const std::string& key, const std::string& limitKey, const char* limitName,
                 ContentReport& report) {
  const PlacedValue* value = table.Sound(key);
  const PlacedValue* limit = table.Sound(limitKey);
  if (!value || !limit || value->cell.value <= limit->cell.value) return;
  report.Add(PlaceOf(*value), fmt::format("'{}' is {}, above {} ('{}' is {})", key, value->cell.value, limitName,
                                          limitKey, limit->cell.value));
}

void CheckRange(const TableCheck& table, const std::string& name, ContentReport& report) {
  const PlacedValue* min = table.Sound(name + "_min");
  const PlacedValue* max = table.Sound(name + "_max");
  if (!min || !max || min->cell.value <= max->cell.value) return;
  report.Add(PlaceOf(*min), fmt::format("'{}_min' is {}, above '{}_max' ({})", name, min->cell.value, name,
                                        max->cell.value));
}

void CheckBetweenKeys(const TableCheck& table, const std::vector<std::string>& unitKeys, ContentReport& report) {
  for (const std::string& unit : unitKeys) {
    CheckAtMost(table, unit + "_price", "MaxMana_DefaultPreset", "the gold cap", report);  // never affordable
    CheckAtMost(table, unit + "_unlockLevel", "PlayerLevel_Max", "the top player level", report);
  }
  for (int level = 2; level <= 10; ++level) {
    CheckAtMost(table, fmt::format("CardUpgradePlayerLevelRequirenment_lvl{}", level), "PlayerLevel_Max",
                "the top player level", report);
  }
  CheckAtMost(table, "PlayerLevel_DefaultPreset", "PlayerLevel_Max", "the top player level", report);
  for (const char* range : {"ChestWinFill", "XpReward", "GoldReward", "DiamondsReward", "AmountOfUnitsToDrop",
                            "AmountOfCardsPerUnitDrop", "ChestFillCardsDrop", "PlayerDeckUnitAmountToPlay"}) {
    CheckRange(table, range, report);
  }
}

// The rules of the last unit list asked for: the game asks with one list, and
// building them formats some three hundred keys.
const std::vector<ParameterRule>& RulesFor(const std::vector<std::string>& unitKeys) {
  // Both live as long as the process. The returned reference shows other rules after a call with a
  // different list, and the same units in another order count as different.
  static std::vector<std::string> units;
  static std::vector<ParameterRule> rules = ParameterRules::For(units);
  if (unitKeys != units) {
    units = unitKeys;
    rules = ParameterRules::For(units);
  }
  return rules;
}

}  // namespace

ContentReport ContentCheck::CheckPages(const std::vector<ContentPage>& pages,
                                       const std::vector<std::string>& unitKeys) {
  ContentReport report;
  TableCheck table(pages, report);
  table.Apply(RulesFor(unitKeys));
  CheckBetweenKeys(table, unitKeys, report);
  return report;
}

std::vector<ContentPage> ContentCheck::ReadStoredPages() {
  std::vector<ContentPage> pages;
  for (std::string_view sheetId : CsvDownloader::Pages()) {
    ContentPage page{std::string(sheetId), std::nullopt, 0};
    const std::string path = std::string(CsvDownloader::PagesFolder) + page.sheetId;
    if (const std::optional<std::uintmax_t> size = engine::Resources::TextSize(path)) {
      page.size = *size;
      if (*size <= CsvPageScan::MaxPageBytes) page.text = engine::Resources::LoadText(path);
    }
    // An unreadable page is still added, so the check can name it.
    pages.push_back(std::move(page));
  }
  return pages;
}

std::string ContentCheck::PageLabel(const std::string& sheetId) {
  return fmt::format("page {} ({})", sheetId, ParameterRules::PageName(sheetId));
}

}  // namespace game

// The five balance pages, as hand edits, cut-off exports or a damaged disk may
// leave them, through the start-up content check. Whatever it lets pass must be
// a table the game can play with: every key the rules name present, finite and
// in range, in the table the loader builds from the same pages.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/common/FuzzScratch.h"
#include "game/core/ContentCheck.h"
#include "game/core/CsvConverter.h"
#include "game/core/CsvDownloader.h"
#include "game/core/ParameterRules.h"

namespace {

// Pages are separated by the ASCII record separator; pages the input does not reach are missing.
std::vector<game::ContentPage> PagesOf(std::string_view input) {
  std::vector<game::ContentPage> pages;
  std::size_t start = 0;
  for (std::string_view sheetId : game::CsvDownloader::Pages()) {
    game::ContentPage page{std::string(sheetId), std::nullopt, 0};
    if (start <= input.size()) {
      const std::size_t end = std::min(input.find('\x1e', start), input.size());
      page.text = std::string(input.substr(start, end - start));
      page.size = page.text->size();
      start = end + 1;
    }
    pages.push_back(std::move(page));
  }
  return pages;
}

game::ParameterDictionary LoaderTable(const std::vector<game::ContentPage>& pages) {
  game::ParameterDictionary result, page;
  for (const game::ContentPage& p : pages) {
    if (!p.text) continue;
    game::CsvConverter::Convert(*p.text, page);
    result.merge(page);
  }
  return result;
}

bool Obeys(const game::ParameterRule& rule, float value) {
  if (!std::isfinite(value)) return false;
  if (rule.kind == game::ParameterRule::Kind::WholeNumber && std::trunc(value) != value) return false;
  const bool low = rule.minExcluded ? value <= rule.min : value < rule.min;
  return !low && value <= rule.max;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::FuzzScratch::SilenceLogUnlessAsked();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> units = {"King", "Dog", "Swordsman"};
  static const std::vector<game::ParameterRule> rules = game::ParameterRules::For(units);
  const std::vector<game::ContentPage> pages = PagesOf(fuzz::AsText(data, size));
  const game::ContentReport report = game::ContentCheck::CheckPages(pages, units);
  if (report.Message().empty()) std::abort();
  if (!report.Passed()) return 0;
  const game::ParameterDictionary table = LoaderTable(pages);
  for (const game::ParameterRule& rule : rules) {
    auto it = table.find(rule.key);
    if (it == table.end() || !Obeys(rule, it->second)) std::abort();
  }
  return 0;
}

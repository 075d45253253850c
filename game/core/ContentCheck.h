#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/ContentReport.h"

namespace game {

// One stored balance page as the check meets it.
struct ContentPage {
  std::string sheetId;
  std::optional<std::string> text;  // none: missing, or too large to be read
  std::uintmax_t size = 0;          // bytes on disk, also when too large to be read
};

// Checks the balance pages once at start-up against what every parameter key
// must be (ParameterRules) and the rules between keys, so damaged content is
// refused with every problem named instead of playing a wrong game.
class ContentCheck {
 public:
  // The pages in CsvDownloader::Pages() order (that order decides a key two pages define).
  static ContentReport CheckPages(const std::vector<ContentPage>& pages, const std::vector<std::string>& unitKeys);
  // The stored pages; one larger than CsvPageScan::MaxPageBytes is not read.
  static std::vector<ContentPage> ReadStoredPages();
  // "page 1761667677 (units)".
  static std::string PageLabel(const std::string& sheetId);
};

}  // namespace game

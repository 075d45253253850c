// The five balance pages together: written as the stored text resources, rebuilt
// into the parameter table the way start-up does, then read the way the game
// reads it (single keys, the upgrade lists, the player level requirements).
//
// Input: the pages in rebuild order, separated by form feeds; a page left out
// (fewer than four separators) is a missing resource.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Resources.h"
#include "fuzz/common/FuzzScratch.h"
#include "game/core/CsvDownloader.h"
#include "game/core/DataSyncHandler.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UnitReferences.h"
#include "game/profile/PlayerDataStorageHandler.h"

namespace {

constexpr char kPageSeparator = '\f';
constexpr std::size_t kPageCount = std::tuple_size_v<std::decay_t<decltype(game::CsvDownloader::Pages())>>;

std::vector<std::string_view> SplitPages(std::string_view input) {
  std::vector<std::string_view> pages;
  while (pages.size() < game::CsvDownloader::Pages().size()) {
    const std::size_t end = input.find(kPageSeparator);
    pages.push_back(input.substr(0, end));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return pages;
}

const std::filesystem::path& AssetRoot() {
  static const std::filesystem::path root = fuzz::FuzzScratch::Root() / "assets";
  return root;
}

// A page the last input wrote the same stays on disk: most mutations touch one
// page, and five file writes an input cost more than the rebuild reading them.
void WritePages(const std::vector<std::string_view>& pages) {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path path = AssetRoot() / game::CsvDownloader::PagesFolder;
    fuzz::FuzzScratch::Reset(path);
    return path;
  }();
  static std::array<std::optional<std::string>, kPageCount> onDisk;
  for (std::size_t i = 0; i < onDisk.size(); ++i) {
    std::optional<std::string>& written = onDisk[i];
    const std::filesystem::path file = folder / (std::string(game::CsvDownloader::Pages()[i]) + ".csv");
    if (i < pages.size()) {
      if (written && *written == pages[i]) continue;
      fuzz::FuzzScratch::WriteFile(file, pages[i]);
      written = std::string(pages[i]);
    } else if (written) {
      std::error_code ec;
      std::filesystem::remove(file, ec);
      written.reset();
    }
  }
}

void CheckFinite(float value) {
  if (!std::isfinite(value)) std::abort();
}

// The keys the game forms for one unit and the stand-alone ones it reads most.
void ReadSingleKeys(const game::UnitsSettings& table) {
  for (const char* unit : {"King", "Swordsman", "Dog", ""}) {
    for (const char* stat : {"_price", "_cooldown", "_health", "_damage", "_movSpeed", "_attackRange"}) {
      CheckFinite(table.GetValue(std::string(unit) + stat));
    }
  }
  // A key the rebuild produced reads back as its value.
  if (!table.Parameters().empty()) {
    const auto& [key, value] = *table.Parameters().rbegin();
    if (table.GetValue(key) != value) std::abort();
  }
}

void ReadLists(const game::UnitsSettings& table) {
  const std::vector<int> costs = table.GetValueListInt("CardUpgradeCost_lvl", 2, 11);
  if (costs.size() != 9) std::abort();
  if (!table.GetValueList("CardUpgradeCost_lvl", 11, 2).empty()) std::abort();  // an empty range reads nothing

  game::UnitReferences::ResetForTests();
  if (game::UnitReferences::UpgradeRequirementInGold().size() != 9) std::abort();
  if (game::UnitReferences::UpgradeRequirementInCards().size() != 9) std::abort();
  game::UnitReferences::MaxCardLevel();

  game::PlayerDataStorageHandler::ResetForTests();
  const std::vector<int>& req = game::PlayerDataStorageHandler::LevelProgressRequirement();
  if (req.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::FuzzScratch::SilenceLogUnlessAsked();
  game::SettingsLoader::GetSettings();  // from the real assets, before the pages move to the scratch folder
  engine::Resources::SetAssetRoot(AssetRoot());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> pages = SplitPages(fuzz::AsText(data, size));
  WritePages(pages);

  game::DataSyncHandler::ResetForTests();
  auto table = std::make_shared<game::UnitsSettings>();
  game::CsvDownloader downloader(table, /*syncWhenCreated=*/false);
  downloader.Sync();
  if (game::DataSyncHandler::SyncInProgress()) std::abort();  // the rebuild ended

  std::shared_ptr<game::UnitsSettings>& held = game::SettingsLoader::GetSettings().ParameterValues;
  const std::shared_ptr<game::UnitsSettings> shipped = std::exchange(held, table);
  ReadSingleKeys(*table);
  ReadLists(*table);

  // Nothing of this input stays in memory: libFuzzer reads a run that keeps
  // allocations as a possible leak and runs it again to find out.
  held = shipped;
  game::UnitReferences::ResetForTests();
  game::PlayerDataStorageHandler::ResetForTests();
  return 0;
}

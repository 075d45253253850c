#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/core/UnitsSettings.h"

namespace game {

// Fills the parameter table from the balance spreadsheet's pages, stored as the
// text resources "GameSettings/<sheet id>". Placed in the start-up scene, ahead
// of the application entry, so the table is ready before the first card is read.
class CsvDownloader : public engine::Component {
 public:
  static constexpr std::string_view UnitsSheet = "1761667677";
  static constexpr std::string_view UpgradesSheet = "1918884805";
  static constexpr std::string_view RewardsSheet = "2002542924";
  static constexpr std::string_view GameModesSheet = "1951390667";
  static constexpr std::string_view DefaultPresetsSheet = "1697122301";
  static constexpr std::string_view PagesFolder = "GameSettings/";

  // `settings` null = the table of the game settings.
  explicit CsvDownloader(std::shared_ptr<UnitsSettings> settings = nullptr, bool syncWhenCreated = true,
                         bool makeDownload = false);

  // Keeps a non-empty table unless makeDownload is set; otherwise rebuilds it.
  void Sync();
  // The page order decides which page wins a key that two pages define.
  static const std::array<std::string_view, 5>& Pages();
  // Rebuilds the table from the pages, then runs the work waiting for the rebuild.
  void LoadExisting();
  // The CSV export address of a page (for the authoring tool; the game never fetches it).
  static std::string Url(std::string_view sheetId);

  void Awake() override;

  bool syncWhenCreated;
  bool makeDownload;
  std::shared_ptr<UnitsSettings> settings;
};

}  // namespace game

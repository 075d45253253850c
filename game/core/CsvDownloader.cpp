/*
 * Rebuilds the parameter table from the stored pages when the component wakes, unless syncing is
 * off or a filled table may be kept. Pages are converted one at a time and merged in a fixed
 * order. The new table is handed over before completion is announced, so waiting work finds the
 * new values.
 */
#include "game/core/CsvDownloader.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/CsvConverter.h"
#include "game/core/CsvPageScan.h"
#include "game/core/DataSyncHandler.h"
#include "game/core/SettingsLoader.h"

namespace game {

CsvDownloader::CsvDownloader(std::shared_ptr<UnitsSettings> settings_, bool syncWhenCreated_, bool makeDownload_)
    : syncWhenCreated(syncWhenCreated_), makeDownload(makeDownload_), settings(std::move(settings_)) {}

void CsvDownloader::Awake() {
  if (!settings) {
    SettingsLoader::Parameters();  // makes sure the settings hold a table
    settings = SettingsLoader::GetSettings().ParameterValues;
  }
  if (syncWhenCreated) Sync();
}

void CsvDownloader::Sync() {
  // makeDownload fetches nothing here; it only forces a rebuild from the stored pages. Returning
  // before the flag is set matters, because this path never reaches InvokeSyncComplete.
  if (settings && settings->Count() > 0 && !makeDownload) return;
  DataSyncHandler::SetSyncInProgress(true);
  LoadExisting();
}

const std::array<std::string_view, 5>& CsvDownloader::Pages() {
  static const std::array<std::string_view, 5> pages = {UnitsSheet, RewardsSheet, GameModesSheet, DefaultPresetsSheet,
                                                        UpgradesSheet};
  return pages;
}

void CsvDownloader::LoadExisting() {
  ParameterDictionary result;
  ParameterDictionary page;
  for (std::string_view sheetId : Pages()) {
    std::string path(PagesFolder);
    path += sheetId;
    // The start-up check refuses such a page; this keeps any other path from reading one.
    const std::optional<std::uintmax_t> size = engine::Resources::TextSize(path);
    if (size && *size > CsvPageScan::MaxPageBytes) {
      engine::Log::Error(fmt::format("Balance page '{}' is {} bytes, more than {}; skipped", path, *size,
                                     CsvPageScan::MaxPageBytes));
      continue;
    }
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    // A missing page is skipped without a message and the others still load.
    if (!text) continue;
    CsvConverter::Convert(*text, page);
    // Keys already in the result stay behind in `page`, which the next Convert empties.
    result.merge(page);  // keeps the keys an earlier page defined
  }
  if (!settings) settings = std::make_shared<UnitsSettings>();
  settings->UpdateParameters(std::move(result));
  DataSyncHandler::InvokeSyncComplete();
}

std::string CsvDownloader::Url(std::string_view sheetId) {
  const BalanceSheetSettings& sheet = SettingsLoader::GetSettings().BalanceSheet;
  std::string url = sheet.serviceAddress;
  // Joined with no separator, so the service address must end where the document identifier
  // begins.
  url += sheet.GoogleSheetDocId;
  url += "/export?format=csv&gid=";
  url += sheetId;
  return url;
}

}  // namespace game

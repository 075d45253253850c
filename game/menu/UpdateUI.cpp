/*
 * Looks up the panels at start and refreshes those that are present.
 */
#include "game/menu/UpdateUI.h"

#include "game/menu/ZoneProgress.h"
#include "game/core/EditorDebug.h"
#include "game/profile/PlayerDataStorageHandler.h"

namespace game {

void UpdateUI::Start() {
  // A panel assigned beforehand is kept.
  if (!topPanel) topPanel = PlayerDataStorageHandler::Instance();
  if (!zoneProgress) zoneProgress = ZoneProgress::Instance();
}

void UpdateUI::UpdateInterfaceData() {
  // Calling an empty std::function throws, so an unset callback is skipped.
  if (updatePlayerCards) updatePlayerCards();
  if (PlayerDataStorageHandler* profile = topPanel.Get()) profile->UpdateData();
  if (updateChest) updateChest();
  if (ZoneProgress* zone = zoneProgress.Get()) zone->UpdateData();
  EditorDebug::Log("UI Updated");
}

}  // namespace game

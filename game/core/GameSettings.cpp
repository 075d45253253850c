/*
 * Searches the loaded cards by exact asset name, and reads the tutorial stage, where nothing
 * stored counts as 0, the first battle.
 */
#include "game/core/GameSettings.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/core/ApplicationEnterPoint.h"

namespace game {

UnitCardPtr GameSettings::FindCard(std::string_view assetName) const {
  for (const UnitCardPtr& card : AllCards) {
    if (card && card->name == assetName) return card;
  }
  return nullptr;
}

int GameSettings::TutorialStage() {
  return engine::PreferenceStore::Shared().GetInt(ApplicationEnterPoint::TutorialStageId, 0);
}

}  // namespace game

/*
 * Reads and writes the bonus chest's numbers in the preference store, with its size and starting
 * amount taken from the settings parameters. Nothing is cached here, so each call asks the store
 * or the parameters anew.
 */
#include "game/profile/BonusChestStore.h"

#include <algorithm>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "game/core/SettingsLoader.h"

namespace game {
namespace {

int IntParameter(std::string_view key) { return UnitsSettings::TruncateToInt(SettingsLoader::Parameters().GetValue(key)); }

}  // namespace

int BonusChestStore::ChestMaxCards() { return IntParameter(ChestValueToOpen); }

int BonusChestStore::ChestDefaultValue() { return IntParameter(ChestDefaultAmount); }

int BonusChestStore::ChestCurrentCards() {
  return engine::PreferenceStore::Shared().GetInt(ChestProgressSaveId, ChestDefaultValue());
}

int BonusChestStore::ChestQueueToAdd() { return engine::PreferenceStore::Shared().GetInt(ChestAddCard, 0); }

void BonusChestStore::EnqueueCardToAddToChest(int amount) { SetQueueToAdd(ChestQueueToAdd() + amount); }

void BonusChestStore::SetQueueToAdd(int value) { engine::PreferenceStore::Shared().SetInt(ChestAddCard, value); }

// With a size of 10, progress 13 leaves 3 and progress 7 leaves 0; the floor keeps a negative rest
// out of the store.
void BonusChestStore::SpendChest() {
  engine::PreferenceStore::Shared().SetInt(ChestProgressSaveId, std::max(0, ChestCurrentCards() - ChestMaxCards()));
}

}  // namespace game

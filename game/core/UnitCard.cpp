/*
 * Reads a card's numbers from the parameter table and keeps its ownership in the preference store.
 * The stat getters go through GetParameterFloat, so they follow the current table, while amount
 * and level are plain fields that change in the store only through Save.
 */
#include "game/core/UnitCard.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/core/GameAnalytics.h"
#include "game/core/PrefsWriteBatch.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UnitReferences.h"

namespace game {

float UnitCard::GetParameterFloat(std::string_view key) const {
  // One buffer for every lookup: card numbers are read often (buttons, views).
  static std::string fullKey;
  // "King" and "health" look up "King_health". Assigning reuses the buffer's capacity, and the
  // next lookup overwrites its contents.
  fullKey.assign(unitNameKey);
  fullKey += '_';
  fullKey += key;
  return SettingsLoader::Parameters().GetValue(fullKey);
}

int UnitCard::GetParameterInt(std::string_view key) const {
  return UnitsSettings::TruncateToInt(GetParameterFloat(key));
}

int UnitCard::Cost() const { return GetParameterInt(UnitReferences::ParamKeyCost); }
float UnitCard::CardDefSpawnCd() const { return GetParameterFloat(UnitReferences::ParamKeySpawnCd); }
float UnitCard::CardDefHealth() const { return GetParameterFloat(UnitReferences::ParamKeyHealth); }
float UnitCard::CardDefDamage() const { return GetParameterFloat(UnitReferences::ParamKeyDamage); }
float UnitCard::CardDefMovSpeed() const { return GetParameterFloat(UnitReferences::ParamKeyMoveSpeed); }
int UnitCard::CardUnlockChance() const { return GetParameterInt(UnitReferences::ParamKeyDropChance); }
int UnitCard::CardUnlockLevel() const { return GetParameterInt(UnitReferences::ParamKeyUnlockLevel); }
int UnitCard::CardDefaultAmount() const { return GetParameterInt(UnitReferences::ParamKeyDefaultAmount); }

bool UnitCard::ReachedMaxLevel() const { return level == UnitReferences::MaxCardLevel(); }

void UnitCard::LoadData() {
  // Only a card that starts at level 0 asks the table for its default amount; the others start
  // with 0 copies and cause no logged error if the table has no such entry.
  const int defaultAmount = defaultLevel == 0 ? CardDefaultAmount() : 0;
  const engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  amount = store.GetInt(CardAmSavedPrefsId(), defaultAmount);
  level = store.GetInt(CardLvlSavedPrefsId(), defaultLevel);
}

void UnitCard::Save() const {
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  store.SetInt(CardLvlSavedPrefsId(), level);
  store.SetInt(CardAmSavedPrefsId(), amount);
  PrefsWriteBatch::Flush();
}

void UnitCard::IncreaseAmountBy(int by) {
  // Loading first adds the copies to the saved amount; unsaved changes to the fields are replaced.
  LoadData();
  amount += by;
  // Whatever `by` is, a locked card goes from -1 to 0 here, and the event is sent only on that
  // change.
  if (level < 0) {
    level = 0;
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Undefined, "Got new Unit : " + unitNameKey);
  }
  Save();
}

}  // namespace game

/*
 * Looks the gold cap up in the parameter table on every call, uncached.
 */
#include "game/core/GlobalSettings.h"

#include "game/core/SettingsLoader.h"

namespace game {

int GlobalSettings::MaxMana() const {
  return UnitsSettings::TruncateToInt(SettingsLoader::Parameters().GetValue("MaxMana_DefaultPreset"));
}

}  // namespace game

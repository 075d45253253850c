#pragma once
#include <string_view>

namespace game {

// The settings' default paths of the unit effects (GameSettings::visualFX).
inline constexpr std::string_view DeathEffectTemplatePath = "Effects/Death";
inline constexpr std::string_view SpawnEffectTemplatePath = "Effects/Spawn";

// A puff where a unit fell (its raiser tints it with the side's colour) and a
// ring where one appears; each plays once and removes itself.
void RegisterUnitEffectTemplates();

}  // namespace game

#pragma once
#include <string_view>

namespace game {

// The settings' default path of the flag that picks the spawn line.
inline constexpr std::string_view LineSetterFlagTemplatePath = "Templates/LineSetterFlag";

// A pennant on a pole, standing on its foot, in the player's blue.
void RegisterLineSetterFlagTemplate();

}  // namespace game

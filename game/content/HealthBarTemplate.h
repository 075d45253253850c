#pragma once
#include <string_view>

namespace game {

inline constexpr std::string_view HealthBarTemplatePath = "UI/HealthBar";

// The unit health bar: a level badge group and a bar group with a slider.
void RegisterHealthBarTemplate();

}  // namespace game

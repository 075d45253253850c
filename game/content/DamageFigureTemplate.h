#pragma once
#include <string_view>

namespace game {

inline constexpr std::string_view DamageFigureTemplatePath = "UI/DamageFigure";

// A floating damage number on a world canvas.
void RegisterDamageFigureTemplate();

}  // namespace game

#pragma once
#include <string_view>

namespace game {

inline constexpr std::string_view LoadingCanvasTemplatePath = "Templates/LoadingCanvas";

// The loading screen: one object that lives across scenes and shows the load's progress.
void RegisterLoadingCanvasTemplate();

}  // namespace game

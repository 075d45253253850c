#pragma once
#include <string_view>

namespace game {

// The settings' default path of the circular progress bar.
inline constexpr std::string_view ProgressBarCircleTemplatePath = "Templates/ProgressBarCircle";

// A world-space ring over a dark disc that closes clockwise as it fills.
void RegisterProgressBarCircleTemplate();

}  // namespace game

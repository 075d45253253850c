#pragma once
#include <string_view>

namespace game {

inline constexpr std::string_view UnitGallerySceneName = "UnitGallery";

// Every kind's figure for both sides on a plain field, each playing one of its
// clips (one of each side lies dead): a visual check of looks and poses.
void RegisterUnitGalleryScene();

}  // namespace game

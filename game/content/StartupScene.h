#pragma once
#include <string_view>

namespace game {

inline constexpr std::string_view StartupSceneName = "Startup";

// The scene the application starts in: the balance table's loader, then the
// application entry, which loads the first real scene.
void RegisterStartupScene();

}  // namespace game

#pragma once
#include <string>
#include <string_view>

namespace game {

inline constexpr std::string_view ContentErrorSceneName = "Content Error";

// The screen a host shows instead of the game when its content is damaged:
// what is wrong, in the words of the content check, so the player (or the
// author) can tell what to repair. Nothing else runs behind it.
void RegisterContentErrorScene(std::string message);

}  // namespace game

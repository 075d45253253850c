#pragma once

namespace game {

// "MainMenu": for now a named root; the menu's setup fills it.
void RegisterMainMenuScene();

}  // namespace game

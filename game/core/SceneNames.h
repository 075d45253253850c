/*
 * Holds two scene names that start at their defaults and can be replaced per instance.
 */
#pragma once
#include <string>

namespace game {

struct SceneNames {
  static constexpr const char* DefaultMainMenu = "MainMenu";
  static constexpr const char* DefaultFirstTutorialScene = "Tutorial Map 1";

  std::string mainMenu = DefaultMainMenu;
  std::string firstTutorialScene = DefaultFirstTutorialScene;
};

}  // namespace game

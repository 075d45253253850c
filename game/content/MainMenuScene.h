#pragma once
#include <string>

namespace game {

// "MainMenu": until the menu screens come, a title, the player's level and
// gold, and a Play button that loads the next battle map.
class MainMenuScene {
 public:
  // The battle level after the last one played ("LastLevel"), in the settings' order; the first when none was.
  static std::string NextBattleScene();
};

void RegisterMainMenuScene();

}  // namespace game

#pragma once
#include <string>

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace game {

class PlayButton;
class ScreenSwapping;
class TopInfoSetup;

// "MainMenu": the menu field in 3-D with the pages over it. A top bar (level,
// XP, gold, diamonds), a bottom bar switching the pages "HomePage" (the start
// page: Play, which opens the level roulette) and "ArmyPage" (the deck
// screen), short messages and the roulette on canvases above. Laid out at the
// 1920 x 1080 reference; anchored to the edges so it fits phones either way up.
class MainMenuScene {
 public:
  static constexpr float BottomBarHeight = 150.f;

  struct Parts {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* homePage = nullptr;
    engine::GameObject* armyPage = nullptr;
    engine::Transform* mainPlane = nullptr;   // the menu field's ground
    engine::Transform* spawnPoint = nullptr;  // where the player's formation stands
    ScreenSwapping* pages = nullptr;
    PlayButton* play = nullptr;
    TopInfoSetup* topInfo = nullptr;
  };

  static Parts Build(engine::Scene& scene);
  // A battle the roulette could land on, for headless players: any level but
  // the last one played (the only one, if it is the last), picked at random.
  // Empty, with a logged error, when the settings list no level.
  static std::string NextBattleScene();
};

void RegisterMainMenuScene();

}  // namespace game

#include "game/content/GameContent.h"

#include "game/content/LoadingCanvasTemplate.h"
#include "game/content/MainMenuScene.h"
#include "game/content/StartupScene.h"
#include "game/content/TutorialMap1Scene.h"

namespace game {

void RegisterGameContent() {
  RegisterLoadingCanvasTemplate();
  RegisterStartupScene();
  RegisterMainMenuScene();
  RegisterTutorialMap1Scene();
}

}  // namespace game

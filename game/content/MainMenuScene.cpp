#include "game/content/MainMenuScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/SceneNames.h"

namespace game {

void RegisterMainMenuScene() {
  engine::Engine::RegisterScene(SceneNames::DefaultMainMenu, [](engine::Scene& scene) {
    scene.CreateGameObject("Main Menu");
    LoadingCanvas::HideLoading();
  });
}

}  // namespace game

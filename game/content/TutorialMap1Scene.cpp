#include "game/content/TutorialMap1Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/SceneNames.h"

namespace game {

void RegisterTutorialMap1Scene() {
  engine::Engine::RegisterScene(SceneNames::DefaultFirstTutorialScene, [](engine::Scene& scene) {
    scene.CreateGameObject("Tutorial Map 1");
    LoadingCanvas::HideLoading();
  });
}

}  // namespace game

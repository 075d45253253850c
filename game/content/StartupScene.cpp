#include "game/content/StartupScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/core/CsvDownloader.h"

namespace game {

void RegisterStartupScene() {
  engine::Engine::RegisterScene(std::string(StartupSceneName), [](engine::Scene& scene) {
    // The loader comes first: objects wake in creation order, and the entry
    // point reads card numbers as soon as it wakes.
    CsvDownloader& downloader = scene.CreateGameObject("CSV Downloader").AddComponent<CsvDownloader>();
    engine::GameObject& analytics = scene.CreateGameObject("Analytics");
    ApplicationEnterPoint& entry =
        scene.CreateGameObject("Application Enter Point").AddComponent<ApplicationEnterPoint>();
    entry.downloader = downloader;
    entry.analyticsObject = analytics;
  });
}

}  // namespace game

/*
 * Changes scenes behind a loading screen held in one static reference. Both public load calls go
 * through ShowAndLoad, which makes or reactivates the screen, runs the optional action, then loads
 * at once or queues the load until the parameter sync ends. Update copies the operation's progress
 * into the fill, and HideLoading switches the screen off.
 */
#include "game/core/LoadingCanvas.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/DDOL.h"
#include "game/core/DataSyncHandler.h"
#include "game/core/SettingsLoader.h"

namespace game {

void LoadingCanvas::CreateLoadingCanvas() {
  if (s_instance) return;
  const std::string& path = SettingsLoader::GetSettings().Templates.LoadingCanvas;
  if (auto tmpl = engine::Resources::LoadTemplate(path)) {
    engine::GameObject& object = engine::GameObject::Instantiate(*tmpl);
    s_instance = object.GetComponentInChildren<LoadingCanvas>(true);
    if (s_instance) return;
    engine::Log::Error(fmt::format("Loading screen template '{}' has no LoadingCanvas", path), &object);
    s_instance = object.AddComponent<LoadingCanvas>();
    return;
  }
  // Scenes must still change without the screen's looks.
  engine::Log::Error(fmt::format("Loading screen template '{}' not found; a bare loading screen is used", path));
  engine::GameObject& object = engine::GameObject::Create("Loading Canvas");
  object.AddComponent<DDOL>();
  s_instance = object.AddComponent<LoadingCanvas>();
}

void LoadingCanvas::LoadScene(const std::string& sceneName) { ShowAndLoad(sceneName, nullptr); }

void LoadingCanvas::LoadSceneWithActionInBetween(const std::string& sceneName, const std::function<void()>& action) {
  ShowAndLoad(sceneName, action);
}

void LoadingCanvas::ShowAndLoad(const std::string& sceneName, const std::function<void()>& action) {
  // Must come before CreateLoadingCanvas, since Awake switches the object off while this flag is
  // still false.
  s_needEnableLoadingScreen = true;
  CreateLoadingCanvas();
  s_instance->GetGameObject().SetActive(true);
  // Runs before the sync check below, so a sync that the action itself starts also defers the
  // load.
  if (action) action();
  if (!DataSyncHandler::SyncInProgress()) {
    LoadThroughInstance(sceneName);
  } else {
    // The name is captured by value, because the caller's string may be gone by the time the sync
    // completes.
    DataSyncHandler::AppendToSyncComplete([sceneName] { LoadThroughInstance(sceneName); });
  }
}

// A deferred load may find its screen gone (a scene change in between); it makes a new one.
void LoadingCanvas::LoadThroughInstance(const std::string& sceneName) {
  CreateLoadingCanvas();
  s_instance->Load(sceneName);
}

void LoadingCanvas::HideLoading() {
  if (s_instance) s_instance->GetGameObject().SetActive(false);
}

void LoadingCanvas::Load(const std::string& sceneName) {
  m_fill = 0.f;
  m_loadingOperation = engine::Engine::Get().LoadSceneAsync(sceneName);
}

void LoadingCanvas::Awake() {
  // A screen made before the first load request starts hidden.
  if (!s_needEnableLoadingScreen) GetGameObject().SetActive(false);
}

void LoadingCanvas::Update() {
  // Skips frames without a load and frames in which the progress has not moved.
  if (!m_loadingOperation || m_loadingOperation->progress == m_currentProgress) return;
  m_currentProgress = m_loadingOperation->progress;
  m_fill = m_currentProgress;
}

void LoadingCanvas::ResetForTests() {
  s_instance = nullptr;
  s_needEnableLoadingScreen = false;
}

}  // namespace game

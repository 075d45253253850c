/*
 * Creates the one loader, ties it to the scene that is active when OverrideableCreate runs, and
 * empties its cache when that scene unloads.
 */
#include "game/core/CachedResourcesLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

CachedResourcesLoader* CachedResourcesLoader::New(engine::Transform* parent) {
  if (Instance()) {
    engine::Log::Error("CachedResourcesLoader already exist", &Instance()->GetGameObject());
    return nullptr;
  }
  engine::GameObject& object = engine::GameObject::Create(goName, parent);
  auto& loader = object.AddComponent<CachedResourcesLoader>();
  SetInstance(&loader);
  return &loader;
}

void CachedResourcesLoader::OverrideableCreate() {
  engine::Engine& engine = engine::Engine::Get();
  currentScene = engine.ActiveScene();
  m_unloadConnection = engine.SceneUnloaded().Connect([this](const engine::Scene& s) { OnSceneUnloaded(s); });
}

void CachedResourcesLoader::OnSceneUnloaded(const engine::Scene& scene) {
  // The signal reports whichever scene unloads, so others are ignored here. Clearing drops only
  // the cache's own shared pointers; a resource someone still holds stays alive.
  if (currentScene.Get() != &scene) return;
  loadedResourceLibrary.clear();
}

void CachedResourcesLoader::ReportTypeError(std::string_view path) const {
  engine::Log::Error(fmt::format("Resource '{}' was cached under another type", path), &GetGameObject());
}

}  // namespace game

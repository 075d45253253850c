#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneLoadOperation.h"

namespace game {

// The loading screen, and the one way the game changes scenes. A load asked for
// while the parameter table is being rebuilt waits for the rebuild; several such
// loads run after it, once each, in the order they were asked for.
class LoadingCanvas : public engine::Component {
 public:
  static engine::Ref<LoadingCanvas> Instance() { return s_instance; }
  // Set by the first scene load request and never cleared.
  static bool NeedEnableLoadingScreen() { return s_needEnableLoadingScreen; }

  // Makes the loading screen from the settings' template unless one is alive.
  static void CreateLoadingCanvas();
  static void LoadScene(const std::string& sceneName);
  // As LoadScene; `action` (if any) runs once the screen shows, before the load starts or is deferred.
  static void LoadSceneWithActionInBetween(const std::string& sceneName, const std::function<void()>& action);
  // Called by the scene setups once their scene is built.
  static void HideLoading();

  // Starts loading the scene, replacing the current one.
  void Load(const std::string& sceneName);
  float Fill() const { return m_fill; }  // progress shown, 0..1
  const std::shared_ptr<engine::SceneLoadOperation>& LoadingOperation() const { return m_loadingOperation; }

  void Awake() override;
  void Update() override;

  static void ResetForTests();

 private:
  static void ShowAndLoad(const std::string& sceneName, const std::function<void()>& action);
  static void LoadThroughInstance(const std::string& sceneName);

  static inline engine::Ref<LoadingCanvas> s_instance;
  static inline bool s_needEnableLoadingScreen = false;

  float m_fill = 0.f;
  float m_currentProgress = 0.f;
  std::shared_ptr<engine::SceneLoadOperation> m_loadingOperation;
};

}  // namespace game

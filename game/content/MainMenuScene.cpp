#include "game/content/MainMenuScene.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/BonusChestBuilder.h"
#include "game/content/UiBuilder.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsLoader.h"
#include "game/profile/PlayerDataStorageHandler.h"

namespace game {
namespace {

constexpr const char* kLastLevelKey = "LastLevel";
constexpr engine::Color kBackdrop{0.2f, 0.36f, 0.55f, 1.f};
constexpr engine::Color kPlay{0.3f, 0.72f, 0.32f, 1.f};

void OnPlay() {
  const std::string scene = MainMenuScene::NextBattleScene();
  if (scene.empty()) return;
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  store.SetString(kLastLevelKey, scene);
  store.Flush();
  LoadingCanvas::LoadScene(scene);
}

void BuildMenu(engine::Scene& scene) {
  engine::GameObject& canvas = UiBuilder::ScreenCanvas(scene, "Main Menu Canvas");
  engine::GameObject& backdrop = UiBuilder::Child(canvas, "Backdrop");
  engine::RectTransform::Require(backdrop).Stretch();
  backdrop.AddComponent<engine::Image>().color = kBackdrop;
  UiBuilder::Label(canvas, "Title", "Stick Crowns", {0.5f, 0.5f}, {0.f, 250.f}, {1200.f, 200.f}, 150.f);
  const std::string profile = fmt::format("Level {}   Gold {}", PlayerDataStorageHandler::PlayerLevelMenu(),
                                          PlayerDataStorageHandler::PlayerGold());
  UiBuilder::Label(canvas, "Profile", profile, {0.5f, 0.5f}, {0.f, 90.f}, {900.f, 80.f}, 56.f);
  engine::Button& play =
      UiBuilder::TextButton(canvas, "Play Button", "Play", {0.5f, 0.5f}, {0.f, -140.f}, {520.f, 170.f}, kPlay);
  play.onClick.Add(&OnPlay);
  BonusChestBuilder::Build(canvas);
}

}  // namespace

std::string MainMenuScene::NextBattleScene() {
  const std::vector<LevelConfiguration>& levels = SettingsLoader::GetSettings().BattleLevels;
  if (levels.empty()) {
    engine::Log::Error("No battle levels in the settings; nothing to play");
    return {};
  }
  const std::string last = engine::PreferenceStore::Shared().GetString(kLastLevelKey);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].sceneName == last) return levels[(i + 1) % levels.size()].sceneName;
  }
  return levels.front().sceneName;
}

void RegisterMainMenuScene() {
  engine::Engine::RegisterScene(SceneNames::DefaultMainMenu, [](engine::Scene& scene) {
    BuildMenu(scene);
    LoadingCanvas::HideLoading();
  });
}

}  // namespace game

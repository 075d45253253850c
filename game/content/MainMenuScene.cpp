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
#include "game/content/ArmyPageBuilder.h"
#include "game/content/MenuField.h"
#include "game/content/UiBuilder.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsLoader.h"
#include "game/menu/UiPlayerCards.h"
#include "game/profile/PlayerDataStorageHandler.h"

namespace game {
namespace {

constexpr const char* kLastLevelKey = "LastLevel";
constexpr engine::Color kPlay{0.3f, 0.72f, 0.32f, 1.f};
constexpr engine::Color kArmy{0.35f, 0.45f, 0.7f, 1.f};

void OnPlay() {
  // An empty army has nothing to fight with.
  if (const UiPlayerCards* army = UiPlayerCards::Instance(); army && !army->CheckCards()) {
    engine::Log::Info("Place a unit on the field before playing");
    return;
  }
  const std::string scene = MainMenuScene::NextBattleScene();
  if (scene.empty()) return;
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  store.SetString(kLastLevelKey, scene);
  store.Flush();
  LoadingCanvas::LoadScene(scene);
}

void BuildMenu(engine::Scene& scene) {
  MenuFieldParts field = MenuField::Build(scene);
  engine::GameObject& canvas = UiBuilder::ScreenCanvas(scene, "Main Menu Canvas");
  engine::GameObject& home = UiBuilder::Child(canvas, "HomePage");
  engine::RectTransform::Require(home).Stretch();
  UiBuilder::Label(home, "Title", "Stick Crowns", {0.5f, 0.5f}, {0.f, 250.f}, {1200.f, 200.f}, 150.f);
  const std::string profile = fmt::format("Level {}   Gold {}", PlayerDataStorageHandler::PlayerLevelMenu(),
                                          PlayerDataStorageHandler::PlayerGold());
  UiBuilder::Label(home, "Profile", profile, {0.5f, 0.5f}, {0.f, 90.f}, {900.f, 80.f}, 56.f);
  engine::Button& play =
      UiBuilder::TextButton(home, "Play Button", "Play", {0.5f, 0.5f}, {0.f, -140.f}, {520.f, 170.f}, kPlay);
  play.onClick.Add(&OnPlay);
  engine::Button& army =
      UiBuilder::TextButton(home, "Army Button", "Army", {0.5f, 0.5f}, {0.f, -330.f}, {420.f, 140.f}, kArmy);
  // Between the shell's top and bottom bars.
  engine::GameObject& armyPage = UiBuilder::Child(canvas, "ArmyPage");
  engine::RectTransform::Require(armyPage).Stretch({0.f, 150.f}, {0.f, 110.f});
  const ArmyPage page = ArmyPageBuilder::Build(scene, armyPage, field, {});
  armyPage.SetActive(false);
  engine::Ref<engine::GameObject> homeRef = home;
  engine::Ref<engine::GameObject> pageRef = armyPage;
  army.onClick.Add([homeRef, pageRef] {
    if (homeRef) homeRef->SetActive(false);
    if (pageRef) pageRef->SetActive(true);
  });
  page.back->onClick.Add([homeRef, pageRef] {
    if (pageRef) pageRef->SetActive(false);
    if (homeRef) homeRef->SetActive(true);
  });
  MenuField::Activate(field);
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

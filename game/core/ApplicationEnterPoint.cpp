/*
 * Runs the start-up sequence in Awake: settings, services, first scene, then display setup and an
 * optional frame-rate counter. The tutorial state decides both which scene loads and whether the
 * first cards are granted. Start separately handles a stored flag that lets its work happen once
 * per preference store.
 */
#include "game/core/ApplicationEnterPoint.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/DynamicResolutionSetter.h"
#include "game/core/GameAnalytics.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/SettingsLoader.h"
#include "game/core/SocialPlatform.h"

namespace game {

void ApplicationEnterPoint::StoreTutorialStage(int stage) {
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  store.SetInt(TutorialStageId, stage);
  store.Flush();
}

void ApplicationEnterPoint::StartTutorial() { StoreTutorialStage(0); }
void ApplicationEnterPoint::SetTutorialMenuStage() { StoreTutorialStage(1); }
void ApplicationEnterPoint::DisableTutorial() { StoreTutorialStage(-1); }

// Settings come first because the later steps read them. The analytics object is marked persistent
// before the scene load, which would otherwise destroy it with its scene.
void ApplicationEnterPoint::Awake() {
  SettingsLoader::GetSettings();
  if (analyticsObject) engine::GameObject::DontDestroyOnLoad(*analyticsObject);
  GameAnalytics::Initialize();
  SocialPlatform::Initialize();
  m_firstScene = ChooseFirstScene();
  LoadingCanvas::LoadScene(m_firstScene);
  engine::Screen::SetTargetFrameRate(TargetFrameRate);
  SetResolution();
  SpawnFpsCounter();
}

// Has a side effect: on the tutorial path the cards are granted here, before Awake requests the
// scene.
std::string ApplicationEnterPoint::ChooseFirstScene() {
  const SceneNames& names = SettingsLoader::GetSettings().sceneNames;
  if (!GameSettings::IsFirstBattleTutorial()) return names.mainMenu;
  GrantFirstDrop();
  return names.firstTutorialScene;
}

// Reads the in-memory amount, before any load: while stage 0 lasts, every start grants again.
void ApplicationEnterPoint::GrantFirstDrop() {
  for (const UnitCardPtr& card : SettingsLoader::GetSettings().FirstDropList) {
    // Null entries are skipped, and a card whose amount is not 0 gets nothing.
    if (card && card->amount == 0) card->IncreaseAmountBy(card->CardDefaultAmount());
  }
}

void ApplicationEnterPoint::SetResolution() {
  const engine::Screen::Resolution lowest = DynamicResolutionSetter::LowestResolution();
  engine::Screen::SetResolution(lowest.width, lowest.height, true);
}

void ApplicationEnterPoint::SpawnFpsCounter() {
  // An empty path means no counter and no error; a path that fails to load is logged and start-up
  // carries on.
  if (fpsCounterTemplate.empty()) return;
  auto tmpl = engine::Resources::LoadTemplate(fpsCounterTemplate);
  if (!tmpl) {
    engine::Log::Error(fmt::format("Frame-rate counter template '{}' not found", fpsCounterTemplate), &GetGameObject());
    return;
  }
  // The first scene has already been requested, so the counter must be kept across scene changes.
  engine::GameObject::DontDestroyOnLoad(engine::GameObject::Instantiate(*tmpl));
}

void ApplicationEnterPoint::Start() {
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  // Once the flag is 1, later launches leave the moment at the clock's epoch.
  if (store.GetInt(NotificationFlagId, 0) == 1) return;
  store.SetInt(NotificationFlagId, 1);
  store.Flush();
  m_notificationMoment = std::chrono::system_clock::now() + std::chrono::seconds(10);
}

void ApplicationEnterPoint::InitializeNotifications() {
  engine::Log::Info("Notifications initialised (none scheduled)");
}

void ApplicationEnterPoint::CreateNotification(std::string_view, std::string_view,
                                               std::chrono::system_clock::time_point) {}

void ApplicationEnterPoint::HandleNotificationOpened(std::string_view) {}

}  // namespace game

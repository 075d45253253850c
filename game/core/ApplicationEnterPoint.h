#pragma once
#include <chrono>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class CsvDownloader;

// The start-up scene's entry: loads the settings, starts the analytics and
// social layers, picks the first scene from the tutorial stage (granting the
// first cards on a fresh start) and loads it, then fixes frame rate and
// resolution. Put it after the CsvDownloader in the scene, so the parameter
// table is filled before the first cards are granted.
class ApplicationEnterPoint : public engine::Component {
 public:
  static constexpr std::string_view TutorialStageId = "TutorialStage";
  static constexpr std::string_view NotificationFlagId = "Notiff";
  static constexpr int TargetFrameRate = 60;

  std::string fpsCounterTemplate;  // resource path of the frame-rate counter; empty = none
  engine::Ref<engine::GameObject> analyticsObject;
  engine::Ref<CsvDownloader> downloader;  // not called by the entry point

  // Store 0, 1 or -1 as the tutorial stage and flush at once.
  static void StartTutorial();
  static void SetTutorialMenuStage();
  static void DisableTutorial();

  // The screen takes the stored lowest resolution, full screen.
  static void SetResolution();

  // Local notifications: nothing is scheduled yet.
  void InitializeNotifications();
  void CreateNotification(std::string_view title, std::string_view body, std::chrono::system_clock::time_point time);
  void HandleNotificationOpened(std::string_view result);

  // The scene the start-up chose.
  const std::string& FirstScene() const { return m_firstScene; }

  void Awake() override;
  void Start() override;

 private:
  static void StoreTutorialStage(int stage);
  std::string ChooseFirstScene();
  void GrantFirstDrop();
  void SpawnFpsCounter();

  std::string m_firstScene;
  std::chrono::system_clock::time_point m_notificationMoment{};
};

}  // namespace game

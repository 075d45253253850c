#include "game/camera/CameraMain.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/camera/BattleTitles.h"
#include "game/core/GameAnalytics.h"
#include "game/core/SceneCamera.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"

namespace game {

void CameraMain::OverrideableCreate() {
  if (Instance() == this) SceneCamera::Publish(*this);  // signs in core turn to it
  m_camera = GetGameObject().GetComponent<engine::Camera>();
  m_settings = SettingsLoader::GetSettings();
  SubscribeToMatch();
  // The zoom may have woken first, with no camera to place yet.
  if (CameraPinchZoom* zoom = camZoomer.Get()) zoom->SetZoom();
}

// The scene setup may publish the match after we woke; it raises LoadFinished
// only when it first runs, so subscribing again here is still in time.
void CameraMain::Start() { SubscribeToMatch(); }

engine::Camera* CameraMain::Camera() const {
  if (engine::Camera* cached = m_camera.Get()) return cached;
  return GetGameObject().GetComponent<engine::Camera>();
}

GameState* CameraMain::Match() const {
  GameSettings* settings = m_settings.Get();
  return settings ? settings->gameState.Get() : nullptr;
}

void CameraMain::SubscribeToMatch() {
  GameState* match = Match();
  if (!match || m_subscribedMatch == match) return;
  m_subscribedMatch = match;
  m_loadFinished = match->LoadFinished().Connect([this] { OnLoadFinished(); });
  m_gameEnded = match->GameEnded().Connect([this](Faction& winner) { OnGameEnded(winner); });
}

CameraMover::MovingEnded CameraMain::MovingEndedCallback() {
  // The glide belongs to the rig, which may outlive this camera.
  return [self = engine::Ref<CameraMain>(this)] {
    if (CameraMain* camera = self.Get()) camera->OnCameraMovingEnded();
  };
}

void CameraMain::OnLoadFinished() {
  if (CameraMover* mover = camMover.Get()) {
    mover->GameLoaded(MovingEndedCallback());
  } else {
    OnCameraMovingEnded();  // nothing to glide: the opening is over at once
  }
  if (CameraPinchZoom* zoom = camZoomer.Get()) zoom->GameLoaded();
  // The menu raises LoadFinished too, and it starts no battle.
  const GameState* match = Match();
  if (match && match->Current() != GameState::States::MainMenu)
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, "Battle");
}

void CameraMain::OnGameEnded(Faction& winner) {
  m_winnerFaction = winner;
  if (CameraMover* mover = camMover.Get()) {
    mover->GameEnded(winner.ID, MovingEndedCallback());
  } else {
    OnCameraMovingEnded();
  }
  if (CameraPinchZoom* zoom = camZoomer.Get()) zoom->GameEnded();
}

void CameraMain::OnCameraMovingEnded() {
  GameState* match = Match();
  if (!match) return;
  switch (match->Current()) {
    case GameState::States::GameEnded: {
      const Faction* winner = m_winnerFaction.Get();
      BattleTitles::ShowEndTitle(winner && winner->ID == 0);
      return;
    }
    case GameState::States::PreGame:
      // Tutorials start their battle themselves, when their introduction is done.
      if (!match->IsTutorial()) StartTitle();
      return;
    case GameState::States::MainMenu:
    case GameState::States::Game:
      return;
  }
}

void CameraMain::StartTitle() {
  BattleTitles::ShowStartTitle();
  if (GameState* match = Match()) match->RaiseGameStarted();
}

}  // namespace game

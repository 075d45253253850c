#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraMover.h"
#include "game/camera/CameraPinchZoom.h"
#include "game/core/LazySingleton.h"

namespace engine {
class Camera;
}

namespace game {

class Faction;
class GameSettings;
class GameState;

// The battle camera and its staging. When the scene has loaded, the rig glides
// to its start framing while the zoom glides in; on arrival the start title
// shows and the battle starts (in tutorials the tutorial calls StartTitle
// itself). When the battle ends, the rig glides to the winner's end and the
// end title follows on arrival. Titles go through BattleTitles.
class CameraMain : public LazySingleton<CameraMain> {
 public:
  engine::Ref<CameraMover> camMover;  // either may be absent
  engine::Ref<CameraPinchZoom> camZoomer;

  // The camera's own transform and its engine camera (null without one), for screen rays.
  engine::Transform& Transform() const { return GetTransform(); }
  engine::Camera* Camera() const;

  // Shows the start title and starts the battle.
  void StartTitle();

  void Start() override;

 protected:
  void OverrideableCreate() override;

 private:
  void SubscribeToMatch();
  GameState* Match() const;
  void OnLoadFinished();
  void OnGameEnded(Faction& winner);
  void OnCameraMovingEnded();
  CameraMover::MovingEnded MovingEndedCallback();

  engine::Ref<engine::Camera> m_camera;
  engine::Ref<GameSettings> m_settings;
  engine::Ref<Faction> m_winnerFaction;
  engine::Ref<GameState> m_subscribedMatch;
  engine::EventConnection m_loadFinished;
  engine::EventConnection m_gameEnded;
};

}  // namespace game

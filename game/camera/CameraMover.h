#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "game/camera/CamMoveSettings.h"

namespace engine {
struct Finger;
}

namespace game {

// Slides the camera rig over the field between fixed borders. The rig's place
// is kept as fractions between the borders (x and z; y stays 0), so borders can
// change per map while drags and glides speak in 0..1.
//
// One finger drags the rig, but only a finger that went down outside the
// interface, and only while moving is allowed. Glides run as routines in scaled
// time; a new glide replaces the running one.
class CameraMover : public engine::Component {
 public:
  using MovingEnded = std::function<void()>;

  float camSpeedFactor = 1.f;  // drag speed multiplier
  CamMoveSettings xSettings;
  CamMoveSettings zSettings;
  float endSpeed = 0.5f;              // fractions per second, glide at the battle's end
  float startSpeed = 0.175f;          // fractions per second, glide after loading
  float movingEndedDeltaPosX = 0.5f;  // start framing
  float movingEndedDeltaPosZ = 0.2f;

  // The opening: dragging stays off while the rig glides to the start framing;
  // then `onCameraMovingEnded` runs and dragging is allowed.
  void GameLoaded(MovingEnded onCameraMovingEnded);
  // The closing: dragging goes off and the rig glides to the middle of the
  // winner's end (z fraction 1 when the player, ID 0, won; 0 otherwise).
  void GameEnded(int winnerID, MovingEnded onCameraMovingEnded);
  // Glides the fractions towards `target` at `speed` per second of game time,
  // then calls `onEnded` (if any). Replaces a glide in progress.
  void SetLerpT(engine::Vec3 target, float speed, MovingEnded onEnded);
  bool IsGliding() const { return m_glide.IsRunning(); }

  void EnableMoving() { m_canMove = true; }
  void DisableMoving() { m_canMove = false; }
  void SetCanMove(bool canMove) { m_canMove = canMove; }
  bool CanMove() const { return m_canMove; }
  // The rig's place as fractions between the borders.
  engine::Vec3 CamLerpPos() const { return m_lerpT; }
  engine::Vec3 MinPos() const { return m_minPos; }
  engine::Vec3 MaxPos() const { return m_maxPos; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetXZPos();
  void OnFingerDown(const engine::Finger& finger);
  void OnFingerMoved(const engine::Finger& finger);
  // The rig's move that keeps the ground under the finger where it was; false
  // without a camera or when the finger is above the horizon.
  bool GroundShift(const engine::Finger& finger, engine::Vec3& shift) const;
  void OnFingerUp();
  engine::Routine Glide(engine::Vec3 target, float speed, MovingEnded onEnded);

  engine::Vec3 m_lerpT;
  engine::Vec3 m_minPos;
  engine::Vec3 m_maxPos;
  bool m_isNeedMove = false;  // a finger that went down outside the interface is down
  bool m_canMove = true;
  engine::RoutineHandle m_glide;
  engine::EventConnection m_fingerDown;
  engine::EventConnection m_fingerMoved;
  engine::EventConnection m_fingerUp;
};

}  // namespace game

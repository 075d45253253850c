#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"

namespace game {

// Places the battle camera on the line from its near to its far position by a
// zoom value (0 near, 1 far), always facing a pivot. Two fingers pinch the
// zoom after the frame's other updates; glides run as routines in scaled time.
// The camera moved is CameraMain's; without one nothing is placed.
class CameraPinchZoom : public engine::Component {
 public:
  using ZoomEnded = std::function<void()>;

  engine::Ref<engine::Transform> lookAtPivot;
  engine::Vec3 minZoomLocalPos{27.f, 20.f, 0.f};  // camera local position at zoom 0
  engine::Vec3 maxZoomLocalPos{1.5f, 40.f, 0.f};  // at zoom 1
  float startZoom = 1.f;
  float speed = 0.1f;       // zoom per unit of pinch ratio
  float wheelSpeed = 0.1f;  // zoom per mouse-wheel step
  float startSpeed = 1.5f;  // zoom per second after loading
  float endSpeed = 0.5f;    // zoom per second at the battle's end
  bool isEnable = true;     // pinching allowed

  float CurrentZoom() const { return m_currentZoom; }
  // Sets the zoom (clamped to 0..1) and places the camera.
  void SetCurrentZoom(float zoom);
  // Places the camera for the current zoom.
  void SetZoom();
  // Pinching stays off while the zoom glides in to 0; it is allowed again on arrival.
  void GameLoaded();
  // Pinching goes off for good and the zoom glides to 0.
  void GameEnded();
  // Steps the zoom towards `targetZoomValue` (clamped to 0..1) at `speed` per
  // second of game time, then calls `onZoomEnded`. Replaces a glide in progress.
  void SetZoomGlide(float targetZoomValue, float speed, ZoomEnded onZoomEnded);
  bool IsGliding() const { return m_glide.IsRunning(); }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Routine ZoomGlide(float target, float speed, ZoomEnded onZoomEnded);
  // +1 when zoom 1 is the end nearer the pivot, -1 otherwise.
  float InwardSign() const;

  float m_currentZoom = 0.f;
  engine::RoutineHandle m_glide;
};

}  // namespace game

#include "game/camera/CameraPinchZoom.h"

#include <utility>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/camera/CameraMain.h"

namespace game {

void CameraPinchZoom::Awake() {
  m_currentZoom = engine::Mathf::Clamp01(startZoom);
  SetZoom();
}

// Again at first run: the camera singleton may have woken after us.
void CameraPinchZoom::Start() { SetZoom(); }

void CameraPinchZoom::SetCurrentZoom(float zoom) {
  m_currentZoom = engine::Mathf::Clamp01(zoom);
  SetZoom();
}

void CameraPinchZoom::SetZoom() {
  CameraMain* camera = CameraMain::Instance();
  if (!camera) return;
  engine::Transform& tr = camera->Transform();
  tr.SetLocalPosition(engine::Vec3::Lerp(minZoomLocalPos, maxZoomLocalPos, m_currentZoom));
  if (lookAtPivot) tr.LookAt(*lookAtPivot);
}

void CameraPinchZoom::LateUpdate() {
  if (!isEnable) return;
  const engine::InputSystem* input = engine::InputSystem::Find();
  if (!input) return;
  // Every finger counts, as the pinch is the whole hand's gesture. Fingers
  // apart (ratio below 1) and the wheel turned up both bring the camera in,
  // whichever end of the line the scene made the near one.
  const float ratio = input->PinchRatio(false);
  const float inward = (1.f - ratio) * speed + input->WheelDelta() * wheelSpeed;
  if (inward == 0.f) return;
  SetCurrentZoom(m_currentZoom + inward * InwardSign());
}

float CameraPinchZoom::InwardSign() const {
  if (!lookAtPivot) return -1.f;
  const engine::Transform* parent = lookAtPivot->Parent();
  const engine::Vec3 pivot = parent ? lookAtPivot->LocalPosition() : lookAtPivot->Position();
  const float nearDistance = engine::Vec3::Distance(maxZoomLocalPos, pivot);
  return nearDistance < engine::Vec3::Distance(minZoomLocalPos, pivot) ? 1.f : -1.f;
}

void CameraPinchZoom::GameLoaded() {
  isEnable = false;
  SetZoomGlide(0.f, startSpeed, [this] { isEnable = true; });
}

void CameraPinchZoom::GameEnded() {
  isEnable = false;
  SetZoomGlide(0.f, endSpeed, nullptr);
}

void CameraPinchZoom::SetZoomGlide(float targetZoomValue, float glideSpeed, ZoomEnded onZoomEnded) {
  m_glide.Stop();
  const float target = engine::Mathf::Clamp01(targetZoomValue);
  if (!IsActiveAndEnabled()) {
    // Routines need an active owner; jump so whoever waits for the glide still hears of it.
    SetCurrentZoom(target);
    if (onZoomEnded) onZoomEnded();
    return;
  }
  m_glide = StartRoutine(ZoomGlide(target, glideSpeed, std::move(onZoomEnded)));
}

engine::Routine CameraPinchZoom::ZoomGlide(float target, float glideSpeed, ZoomEnded onZoomEnded) {
  while (m_currentZoom != target) {
    SetCurrentZoom(engine::Mathf::MoveTowards(m_currentZoom, target, glideSpeed * engine::Time::DeltaTime()));
    co_await engine::NextFrame{};
  }
  if (onZoomEnded) onZoomEnded();
}

}  // namespace game

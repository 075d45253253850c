/*
 * Moves the rig by changing m_lerpT, a pair of border fractions that SetXZPos turns into a local
 * position. Finger drags and glides both write it: drags pass through the m_canMove and
 * m_isNeedMove gates, while glides ignore them. GameLoaded and GameEnded close the drag gate
 * before starting a glide, so the two don't compete for the rig.
 */
#include "game/camera/CameraMover.h"

#include <utility>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Finger.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"
#include "game/camera/CameraMain.h"

namespace game {
namespace {

// The tolerance of vector equality: closer than 1e-5 counts as there.
bool Approximately(engine::Vec3 a, engine::Vec3 b) { return engine::Vec3::SqrDistance(a, b) < 1e-10f; }

engine::Vec3 Clamp01(engine::Vec3 v) {
  return {engine::Mathf::Clamp01(v.x), engine::Mathf::Clamp01(v.y), engine::Mathf::Clamp01(v.z)};
}

}  // namespace

void CameraMover::Awake() {
  m_lerpT = {xSettings.StartPos(), 0.f, zSettings.StartPos()};
  // The borders are copied once here, so later edits to the settings don't reach m_minPos and
  // m_maxPos.
  m_minPos = {xSettings.Borders().x, 0.f, zSettings.Borders().x};
  m_maxPos = {xSettings.Borders().y, 0.f, zSettings.Borders().y};
  SetXZPos();
}

void CameraMover::OnEnable() {
  engine::InputSystem* input = engine::InputSystem::Find();
  if (!input) return;  // headless runs without input: the rig only glides
  m_fingerDown = input->FingerDown().Connect([this](engine::Finger& f) { OnFingerDown(f); });
  m_fingerMoved = input->FingerMoved().Connect([this](engine::Finger& f) { OnFingerMoved(f); });
  m_fingerUp = input->FingerUp().Connect([this](engine::Finger&) { OnFingerUp(); });
}

void CameraMover::OnDisable() {
  m_fingerDown.Disconnect();
  m_fingerMoved.Disconnect();
  m_fingerUp.Disconnect();
  // A finger lifted while disabled would go unheard, so the flag is cleared here to keep a stale
  // drag from resuming.
  m_isNeedMove = false;
}

void CameraMover::SetXZPos() {
  engine::Transform& tr = GetTransform();
  // The height is read back and kept; borders of -10 and 30 with fraction 0.25 give 0.
  const float height = tr.LocalPosition().y;
  tr.SetLocalPosition({engine::Mathf::Lerp(m_minPos.x, m_maxPos.x, m_lerpT.x), height,
                       engine::Mathf::Lerp(m_minPos.z, m_maxPos.z, m_lerpT.z)});
}

void CameraMover::OnFingerDown(const engine::Finger& finger) {
  if (!finger.startedOverGui) m_isNeedMove = true;
}

void CameraMover::OnFingerUp() { m_isNeedMove = false; }

void CameraMover::OnFingerMoved(const engine::Finger& finger) {
  // A second finger that began on a button must not pan while the first one is down.
  if (!m_canMove || !m_isNeedMove || finger.startedOverGui) return;
  engine::Vec3 shift;
  if (GroundShift(finger, shift)) {
    // The field follows the finger: an axis with no sensitivity stays put.
    const engine::Vec3 span = m_maxPos - m_minPos;
    // Dividing by the span turns world units into a fraction: a shift of 2 over a span of 20 adds
    // 0.1. Sensitivity acts only as an on/off switch in this branch.
    if (xSettings.Sensivity() != 0.f && span.x != 0.f) m_lerpT.x += shift.x * camSpeedFactor / span.x;
    if (zSettings.Sensivity() != 0.f && span.z != 0.f) m_lerpT.z += shift.z * camSpeedFactor / span.z;
  } else {
    // Without ground points the drag is measured in pixels: 100 at sensitivity 0.001 and factor 1
    // add 0.1.
    const engine::Vec2 d = finger.ScaledDelta();
    // The battlefield runs across the screen: vertical motion moves along x.
    m_lerpT.x += d.y * xSettings.Sensivity() * camSpeedFactor;
    m_lerpT.z += d.x * zSettings.Sensivity() * camSpeedFactor;
  }
  // Clamping the stored fraction, not just the position, lets a drag back from a border respond at
  // once.
  m_lerpT = Clamp01(m_lerpT);
  SetXZPos();
}

bool CameraMover::GroundShift(const engine::Finger& finger, engine::Vec3& shift) const {
  const CameraMain* main = CameraMain::Instance();
  const engine::Camera* camera = main ? main->Camera() : nullptr;
  if (!camera) return false;
  const engine::Ray before = camera->ScreenPointToRay(finger.lastScreenPosition);
  const engine::Ray now = camera->ScreenPointToRay(finger.screenPosition);
  float dBefore = 0.f, dNow = 0.f;
  if (!before.IntersectPlaneY(0.f, dBefore) || !now.IntersectPlaneY(0.f, dNow)) return false;
  // Before minus now, because the rig moves against the finger: a ground point going from x 5 to 7
  // shifts the rig by -2.
  shift = before.GetPoint(dBefore) - now.GetPoint(dNow);
  shift.y = 0.f;
  return true;
}

void CameraMover::GameLoaded(MovingEnded onCameraMovingEnded) {
  DisableMoving();
  SetLerpT({movingEndedDeltaPosX, 0.f, movingEndedDeltaPosZ}, startSpeed,
           [this, onEnded = std::move(onCameraMovingEnded)] {
             if (onEnded) onEnded();
             EnableMoving();
           });
}

void CameraMover::GameEnded(int winnerID, MovingEnded onCameraMovingEnded) {
  // Nothing in this glide allows dragging again, so it stays off after arrival.
  DisableMoving();
  SetLerpT({0.5f, 0.f, winnerID == 0 ? 1.f : 0.f}, endSpeed, std::move(onCameraMovingEnded));
}

void CameraMover::SetLerpT(engine::Vec3 target, float speed, MovingEnded onEnded) {
  // Stopping the old glide also drops its onEnded, so an opening cut short by the battle's end
  // doesn't switch dragging back on.
  m_glide.Stop();
  if (!IsActiveAndEnabled()) {
    // An inactive rig cannot run routines; it jumps so the staging still goes on.
    m_lerpT = target;
    SetXZPos();
    if (onEnded) onEnded();
    return;
  }
  m_glide = StartRoutine(Glide(target, speed, std::move(onEnded)));
}

engine::Routine CameraMover::Glide(engine::Vec3 target, float speed, MovingEnded onEnded) {
  // Speed applies to the straight distance in fraction space: from z 0.5 to 0.2 at 0.175 takes
  // about 1.7 seconds. It must be positive for the loop to end.
  while (!Approximately(m_lerpT, target)) {
    m_lerpT = engine::Vec3::MoveTowards(m_lerpT, target, speed * engine::Time::DeltaTime());
    SetXZPos();
    co_await engine::NextFrame{};
  }
  if (onEnded) onEnded();
}

}  // namespace game

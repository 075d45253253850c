/*
 * Turns finger presses in the world into onPressed by casting a ray from the touched screen point.
 * Input is heard only while the component is enabled, and fingers that started on the interface
 * are dropped before any ray is cast.
 */
#include "game/camera/KillButton.h"

#include "engine/core/GameObject.h"
#include "engine/input/Finger.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraMain.h"

namespace game {

void KillButton::OnEnable() {
  if (engine::InputSystem* input = engine::InputSystem::Find())
    m_fingerDown = input->FingerDown().Connect([this](engine::Finger& f) { OnFingerDown(f); });
}

void KillButton::OnDisable() { m_fingerDown.Disconnect(); }

void KillButton::OnFingerDown(const engine::Finger& finger) {
  if (finger.startedOverGui || !IsUnder(finger.screenPosition)) return;
  Press();
}

bool KillButton::IsUnder(engine::Vec2 screen) const {
  const CameraMain* main = CameraMain::Instance();
  const engine::Camera* camera = main ? main->Camera() : nullptr;
  if (!camera) camera = engine::Camera::Main();
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Find();
  // Without a camera or physics world there is nothing to aim with, so the finger counts as a
  // miss.
  if (!camera || !physics) return false;
  const engine::Ray ray = camera->ScreenPointToRay(screen);
  engine::RaycastHit hit;
  if (!physics->Raycast(ray.origin, ray.direction, hit, camera->farClip)) return false;
  // The hit collider must belong to this button's hierarchy; hitting another object first means no
  // press.
  return hit.collider && hit.collider->GetTransform().IsChildOf(GetTransform());
}

}  // namespace game

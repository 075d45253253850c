/*
 * Keeps the enabled cameras in one shared list and converts points for them. Each conversion
 * builds a new CameraView from the current transform and viewport, so results follow the camera at
 * once; a caller with many points can take one View and reuse it.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {
Vec2 ScreenSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }
}  // namespace

std::vector<Camera*>& Camera::Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}

void Camera::OnEnable() { Registry().push_back(this); }

void Camera::OnDisable() { std::erase(Registry(), this); }

Camera* Camera::Main() {
  Camera* best = nullptr;
  for (Camera* c : Registry()) {
    if (c->GetGameObject().CompareTag("MainCamera")) return c;
    // Only a greater depth replaces the choice, so among equals the camera enabled first wins.
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

CameraView Camera::View() const { return View(ScreenSize()); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return View().WorldToScreen(world); }
Vec3 Camera::ScreenToWorldPoint(Vec3 screenAndDepth) const { return View().ScreenToWorld(screenAndDepth); }
Ray Camera::ScreenPointToRay(Vec2 screen) const { return View().ScreenPointToRay(screen); }
Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 viewport) const { return View(viewport).WorldToScreen(world); }
Ray Camera::ScreenPointToRay(Vec2 screen, Vec2 viewport) const { return View(viewport).ScreenPointToRay(screen); }

}  // namespace engine

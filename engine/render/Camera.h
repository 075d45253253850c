#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/CameraView.h"
#include "engine/render/Ray.h"

namespace engine {

// A perspective camera looking along its transform's forward (+z) axis.
// Screen points are pixels from the bottom-left corner of the game's surface
// (engine::Screen), y up; z of a screen point is the depth along the view.
class Camera : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.f;
  Color backgroundColor{0.35f, 0.55f, 0.8f, 1.f};
  // Among several enabled cameras the one tagged "MainCamera" draws the world,
  // else the one with the highest depth.
  int depth = 0;

  // The camera that draws the world, or null.
  static Camera* Main();
  static const std::vector<Camera*>& AllEnabled() { return Registry(); }

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screenAndDepth) const;
  Ray ScreenPointToRay(Vec2 screen) const;
  // The same with an explicit viewport size in pixels.
  Vec3 WorldToScreenPoint(Vec3 world, Vec2 viewport) const;
  Ray ScreenPointToRay(Vec2 screen, Vec2 viewport) const;
  CameraView View(Vec2 viewport) const { return CameraView::Of(*this, viewport.x, viewport.y); }
  CameraView View() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<Camera*>& Registry();
};

}  // namespace engine

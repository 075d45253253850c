#pragma once
#include "engine/core/Quat.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/Ray.h"

namespace engine {

class Camera;

// A camera's projection frozen for one frame and one viewport size. Screen
// points are y-up pixels from the bottom-left corner; target points are
// y-down pixels from the top-left corner (what a Renderer takes).
struct CameraView {
  Vec3 position;
  Quat rotation;
  Quat inverseRotation;
  float focal = 1.f;  // pixels per world unit at depth one
  float width = 1.f;
  float height = 1.f;
  float nearClip = 0.3f;
  float farClip = 1000.f;

  static CameraView Of(const Camera& camera, float viewportWidth, float viewportHeight);

  // Camera space: x right, y up, z forward (depth).
  Vec3 ToCameraSpace(Vec3 world) const { return inverseRotation * (world - position); }
  // y-up screen point and depth; the point is meaningless when depth <= 0.
  Vec3 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec3 screenAndDepth) const;
  Ray ScreenPointToRay(Vec2 screen) const;
  // Camera-space point (depth > 0) to target pixels.
  Vec2 CameraToTarget(Vec3 cameraSpace) const {
    const float k = focal / cameraSpace.z;
    return {width * 0.5f + cameraSpace.x * k, height * 0.5f - cameraSpace.y * k};
  }
  float PixelsPerUnitAt(float depth) const { return focal / depth; }
};

}  // namespace engine

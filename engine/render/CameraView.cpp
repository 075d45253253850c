/*
 * Copies a camera's pose and lens into plain values and converts points between world and screen
 * with them. Both directions share `focal`: projecting divides by depth, going back multiplies by
 * it.
 */
#include "engine/render/CameraView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"

namespace engine {

CameraView CameraView::Of(const Camera& camera, float viewportWidth, float viewportHeight) {
  CameraView view;
  const Transform& t = camera.GetTransform();
  view.position = t.Position();
  view.rotation = t.Rotation();
  view.inverseRotation = view.rotation.Inverse();
  // At least one pixel, so `focal` stays above zero for the divisions below.
  view.width = viewportWidth > 0.f ? viewportWidth : 1.f;
  view.height = viewportHeight > 0.f ? viewportHeight : 1.f;
  const float fov = Mathf::Clamp(camera.fieldOfView, 1.f, 179.f);
  // For a height of 1080 and 60 degrees this is 540 / 0.577, about 935 pixels.
  view.focal = view.height * 0.5f / std::tan(fov * 0.5f * Mathf::Deg2Rad);
  view.nearClip = camera.nearClip;
  view.farClip = camera.farClip;
  return view;
}

Vec3 CameraView::WorldToScreen(Vec3 world) const {
  const Vec3 c = ToCameraSpace(world);
  if (std::fabs(c.z) < 1e-6f) return {width * 0.5f, height * 0.5f, c.z};
  const float k = focal / c.z;
  return {width * 0.5f + c.x * k, height * 0.5f + c.y * k, c.z};
}

Vec3 CameraView::ScreenToWorld(Vec3 s) const {
  const Vec3 c{(s.x - width * 0.5f) * s.z / focal, (s.y - height * 0.5f) * s.z / focal, s.z};
  return position + rotation * c;
}

Ray CameraView::ScreenPointToRay(Vec2 screen) const {
  const Vec3 local{(screen.x - width * 0.5f) / focal, (screen.y - height * 0.5f) / focal, 1.f};
  Ray ray;
  ray.direction = (rotation * local).Normalized();
  // `local` has depth 1, so scaling it before normalising puts the origin at depth nearClip for
  // off-centre points too.
  ray.origin = position + rotation * (local * nearClip);  // starts on the near plane
  return ray;
}

}  // namespace engine

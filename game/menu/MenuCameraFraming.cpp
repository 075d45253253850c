#include "game/menu/MenuCameraFraming.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/menu/OrientationPlacement.h"

namespace game {
namespace {

// Each step fits a perspective view a little better; a handful settle it.
constexpr int kFitSteps = 6;

}  // namespace

void MenuCameraFraming::Start() { Apply(); }

void MenuCameraFraming::Update() {
  if (engine::Screen::Revision() != m_screenRevision) Apply();
}

void MenuCameraFraming::Apply() {
  m_screenRevision = engine::Screen::Revision();
  engine::Transform& transform = GetTransform();
  transform.SetPosition(widePosition);
  transform.LookAt(wideTarget, engine::Vec3::Up());
  const engine::Camera* camera = GetGameObject().GetComponent<engine::Camera>();
  if (!camera || !OrientationPlacement::IsPortrait(engine::Screen::Width(), engine::Screen::Height())) return;
  for (int i = 0; i < kFitSteps; ++i) FitStep(*camera);
}

MenuCameraFraming::ScreenBox MenuCameraFraming::Project(const engine::Camera& camera) const {
  const engine::Vec2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
  ScreenBox box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (const float x : {keptMin.x, keptMax.x}) {
    for (const float y : {keptMin.y, keptMax.y}) {
      for (const float z : {keptMin.z, keptMax.z}) {
        const engine::Vec3 p = camera.WorldToScreenPoint({x, y, z});
        const engine::Vec2 f{p.x / screen.x, p.y / screen.y};
        box.min = {std::min(box.min.x, f.x), std::min(box.min.y, f.y)};
        box.max = {std::max(box.max.x, f.x), std::max(box.max.y, f.y)};
      }
    }
  }
  return box;
}

// Back (or nearer) by how much too large the box shows, then aside and up by
// how far its middle is from where it should be.
void MenuCameraFraming::FitStep(const engine::Camera& camera) {
  engine::Transform& transform = GetTransform();
  const engine::Vec3 centre = (keptMin + keptMax) * 0.5f;
  const engine::Vec3 forward = transform.Forward();
  ScreenBox box = Project(camera);
  const engine::Vec2 wanted = uprightMax - uprightMin;
  const float grow = std::max((box.max.x - box.min.x) / wanted.x, (box.max.y - box.min.y) / wanted.y);
  const float depth = engine::Vec3::Dot(centre - transform.Position(), forward);
  transform.SetPosition(transform.Position() - forward * (depth * (grow - 1.f)));

  box = Project(camera);
  const engine::Vec3 at = camera.WorldToScreenPoint(centre);
  const engine::Vec3 right = camera.WorldToScreenPoint(centre + transform.Right());
  const engine::Vec3 up = camera.WorldToScreenPoint(centre + transform.Up());
  const float screenW = static_cast<float>(engine::Screen::Width());
  const float screenH = static_cast<float>(engine::Screen::Height());
  const float perMetreX = (right.x - at.x) / screenW;
  const float perMetreY = (up.y - at.y) / screenH;
  if (perMetreX <= 0.f || perMetreY <= 0.f) return;
  const engine::Vec2 off = (uprightMin + uprightMax) * 0.5f - (box.min + box.max) * 0.5f;
  // The view follows the camera: to move the box right on the screen, the camera goes left.
  transform.SetPosition(transform.Position() - transform.Right() * (off.x / perMetreX) -
                        transform.Up() * (off.y / perMetreY));
}

}  // namespace game

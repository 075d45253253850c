#include "game/core/SimpleLookAtCamera.h"

#include "engine/core/Quat.h"
#include "game/core/SceneCamera.h"

namespace game {

void SimpleLookAtCamera::SetLock(bool x, bool y, bool z) {
  m_lockX = x;
  m_lockY = y;
  m_lockZ = z;
  m_needInitialize = false;
}

void SimpleLookAtCamera::Start() {
  if (m_needInitialize) {
    m_lockX = lockX;
    m_lockY = lockY;
    m_lockZ = lockZ;
  }
  FindCamera();
}

engine::Transform* SimpleLookAtCamera::FindCamera() {
  // Pooled bars may wake before the scene's camera; look again until one exists.
  if (!m_cam) {
    if (engine::Transform* camera = SceneCamera::Transform()) m_cam = *camera;
  }
  return m_cam.Get();
}

void SimpleLookAtCamera::LateUpdate() {
  const engine::Transform* cam = FindCamera();
  if (!cam) return;
  engine::Transform& tr = GetTransform();
  engine::Vec3 d = (cam->Position() - tr.Position()).Normalized();
  if (m_lockX) d.x = 0.f;
  if (m_lockY) d.y = 0.f;
  if (m_lockZ) d.z = 0.f;
  if (d.SqrLength() < 1e-12f) return;  // no direction left: keep the last facing
  tr.SetRotation(engine::Quat::LookRotation(d));
}

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// Turns its object to face the battle camera every frame. A locked axis is
// left out of the facing direction: with lockY the object turns only about
// the vertical axis, as a standing sign would.
class SimpleLookAtCamera : public engine::Component {
 public:
  bool lockX = false;  // authored locks, taken when it first runs
  bool lockY = false;
  bool lockZ = false;

  // Overrides the authored locks, also if it has not run yet.
  void SetLock(bool x, bool y, bool z);
  bool LockX() const { return m_lockX; }
  bool LockY() const { return m_lockY; }
  bool LockZ() const { return m_lockZ; }

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Transform* FindCamera();

  bool m_needInitialize = true;
  bool m_lockX = false;
  bool m_lockY = false;
  bool m_lockZ = false;
  engine::Ref<engine::Transform> m_cam;
};

}  // namespace game

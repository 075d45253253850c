#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class PathAgent;

// While it has a target, the PathAgent on the same object heads for the
// target's position: updated every frame and right before each path search.
class DestinationFollower : public Component {
 public:
  Transform* Target() const { return m_target.Get(); }
  void SetTarget(Transform* target) { m_target = target; }

  void Update() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Follow();

  Ref<Transform> m_target;
  EventConnection m_beforeSearch;
};

}  // namespace engine

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class PathAgent;
}

namespace game {

// Makes the path agent on its object chase `target`: its destination becomes
// the target's position every frame and right before every path search.
class UnitMovement : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;

  engine::PathAgent* Agent() const { return ai.Get(); }

  void Update() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Chase();

  engine::Ref<engine::PathAgent> ai;
  engine::EventConnection m_beforeSearch;
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

// Plays the camera's shake animation on request.
class CameraShake : public engine::Component {
 public:
  static constexpr const char* kShakeTrigger = "CameraShakeTrigger";

  engine::Ref<engine::Animator> CamerShakeAnimator;

  // Our animator has no trigger parameters: the shake is the state of that name, restarted.
  void ShakeCamera();
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {
class Transform;
}

namespace game {

// A pop that grows an object to 1.2 times unit scale (bound to a control).
class ScaleTweenPopup : public engine::Component {
 public:
  static constexpr float kScale = 1.2f;
  static constexpr float kSeconds = 0.5f;

  engine::Ref<engine::Transform> toScale;
  engine::Ease easeType = engine::Ease::OutBack;

  void Scale();
};

}  // namespace game

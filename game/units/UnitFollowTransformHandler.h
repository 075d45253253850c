#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// Anchor of the health bar and progress bars; follows the unit's model.
class UnitFollowTransformHandler : public engine::Component {
 public:
  engine::Ref<engine::Transform> hpBar;
  engine::Ref<engine::Transform> progressBar;

  engine::Transform& HandlerTransform() { return GetTransform(); }
  engine::Transform& HPBar() { return hpBar ? *hpBar : GetTransform(); }
  engine::Transform& ProgressBar() { return progressBar ? *progressBar : GetTransform(); }
};

}  // namespace game

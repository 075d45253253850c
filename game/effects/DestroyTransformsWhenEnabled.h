#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// Clears placeholders out of a template's instance: when enabled it destroys
// the object of every listed transform, then removes itself.
class DestroyTransformsWhenEnabled : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> transforms;

  void OnEnable() override;
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"

namespace engine {

// Overrides what layout groups take as this object's preferred size; a
// negative value leaves that axis alone. `ignoreLayout` keeps the object
// out of its parent's layout.
class LayoutElement : public Component {
 public:
  float preferredWidth = -1.f;
  float preferredHeight = -1.f;
  bool ignoreLayout = false;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine

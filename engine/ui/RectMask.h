#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips its children (drawing and pointer hits) to its rectangle: the
// viewport of a scroll view. Axis-aligned clipping only.
class RectMask : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine

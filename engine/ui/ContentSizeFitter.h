#pragma once
#include "engine/core/Component.h"

namespace engine {

class RectTransform;
struct Rect;

// Sizes its object to what its layout group needs (a scroll view's content
// that grows with its items).
class ContentSizeFitter : public Component {
 public:
  enum class Fit { Unconstrained, PreferredSize };
  Fit horizontalFit = Fit::Unconstrained;
  Fit verticalFit = Fit::PreferredSize;

  // Layout pass: sizes `rect` (placed in `parentRect`) to its preferred size.
  void Apply(RectTransform& rect, const Rect& parentRect);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine

/*
 * Writes a rectangle's sizeDelta so that it takes its preferred size on the chosen axes. It
 * registers with the RectTransform, and the canvas calls Apply before placing the rectangle.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Rect.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Awake() { RectTransform::Require(GetGameObject()).SetSizeFitter(this); }

void ContentSizeFitter::OnDestroy() {
  if (auto* rect = GetGameObject().GetComponent<RectTransform>(); rect && rect->GetSizeFitter() == this) {
    rect->SetSizeFitter(nullptr);
  }
}

void ContentSizeFitter::Apply(RectTransform& rect, const Rect& parentRect) {
  if (horizontalFit == Fit::Unconstrained && verticalFit == Fit::Unconstrained) return;
  const Vec2 preferred = LayoutGroup::PreferredSizeOf(rect);
  // sizeDelta adds to the anchors' span, so take the span off.
  if (horizontalFit == Fit::PreferredSize) {
    // In a parent 400 wide, anchors from 0 to 1 and a preferred width of 300 give -100; anchors at
    // one point give 300.
    rect.sizeDelta.x = preferred.x - parentRect.width * (rect.anchorMax.x - rect.anchorMin.x);
  }
  if (verticalFit == Fit::PreferredSize) {
    rect.sizeDelta.y = preferred.y - parentRect.height * (rect.anchorMax.y - rect.anchorMin.y);
  }
}

}  // namespace engine

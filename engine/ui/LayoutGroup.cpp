/*
 * Holds what concrete layout groups share: registering on the RectTransform, choosing and
 * measuring children, and writing their rectangles. PreferredSizeOf asks a child's own active
 * group for its size, so nested groups are measured recursively. CollectChildren refills a buffer
 * owned by this group, so its result lasts only until the next call on the same group.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Awake() { RectTransform::Require(GetGameObject()).SetLayoutGroup(this); }

void LayoutGroup::OnDestroy() {
  if (auto* rect = GetGameObject().GetComponent<RectTransform>(); rect && rect->GetLayoutGroup() == this) {
    rect->SetLayoutGroup(nullptr);
  }
}

const std::vector<RectTransform*>& LayoutGroup::CollectChildren(RectTransform& self) {
  m_children.clear();
  const Transform& t = self.GetTransform();
  for (std::size_t i = 0; i < t.ChildCount(); ++i) {
    GameObject& child = t.Child(i).GetGameObject();
    if (!child.ActiveInHierarchy()) continue;
    RectTransform* rect = child.GetComponent<RectTransform>();
    if (!rect) continue;
    const LayoutElement* element = rect->GetLayoutElement();
    if (element && element->IsActiveAndEnabled() && element->ignoreLayout) continue;
    m_children.push_back(rect);
  }
  return m_children;
}

Vec2 LayoutGroup::CurrentSizeOf(const RectTransform& rect) {
  // With separate anchors sizeDelta is not the size itself, so the laid-out rectangle is used once
  // there is one.
  if (rect.anchorMin == rect.anchorMax || !rect.LaidOut()) return rect.sizeDelta;
  return rect.LocalRect().Size();
}

Vec2 LayoutGroup::PreferredSizeOf(RectTransform& rect) {
  Vec2 size = CurrentSizeOf(rect);
  if (LayoutGroup* group = rect.GetLayoutGroup(); group && group->IsActiveAndEnabled()) {
    size = group->PreferredSize(rect);
  }
  if (const LayoutElement* e = rect.GetLayoutElement(); e && e->IsActiveAndEnabled()) {
    // Each axis overrides alone, so an element with only a width keeps the group's height.
    if (e->preferredWidth >= 0.f) size.x = e->preferredWidth;
    if (e->preferredHeight >= 0.f) size.y = e->preferredHeight;
  }
  return size;
}

void LayoutGroup::Place(RectTransform& child, float x, float yFromTop, float w, float h) {
  child.anchorMin = child.anchorMax = {0.f, 1.f};
  child.sizeDelta = {w, h};
  // A child 100 by 40 with a centred pivot, at x 20 and 10 from the top, gets (70, -30); y is
  // negative because it runs up from the top-left anchor.
  child.anchoredPosition = {x + w * child.pivot.x, -(yFromTop + h * (1.f - child.pivot.y))};
}

}  // namespace engine

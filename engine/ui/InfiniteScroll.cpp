/*
 * Keeps a horizontal strip of pages going by reordering its children. After Init has found a
 * scroll with content, LateUpdate calls RecycleOnce until no page moves or it has run once per
 * page. RecycleOnce measures the end pages in the viewport's own coordinates, then moves one to
 * the other end and shifts the content by one step.
 */
#include "engine/ui/InfiniteScroll.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

ScrollRect* InfiniteScroll::Scroll() {
  if (!scroll) scroll = GetGameObject().GetComponent<ScrollRect>();
  return scroll.Get();
}

// Nothing is recycled until this succeeds, and calling it again tests afresh.
void InfiniteScroll::Init() { m_initialized = Scroll() && scroll->content; }

void InfiniteScroll::LateUpdate() {
  if (!m_initialized) return;
  // Bounded: a single frame's fling never passes more pages than there are.
  RectTransform* content = Scroll() ? scroll->content.Get() : nullptr;
  const std::size_t limit = content ? content->GetTransform().ChildCount() : 0;
  for (std::size_t i = 0; i < limit && RecycleOnce(); ++i) {
  }
}

bool InfiniteScroll::RecycleOnce() {
  ScrollRect* s = Scroll();
  RectTransform* content = s ? s->content.Get() : nullptr;
  if (!content) return false;
  Transform& strip = content->GetTransform();
  const std::size_t count = strip.ChildCount();
  if (count < 2) return false;
  // An earlier move in the same frame may have changed the order, so the layout is refreshed
  // before positions are read.
  if (Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>()) canvas->UpdateLayoutForScreen();
  RectTransform* view = s->viewport ? s->viewport.Get() : GetGameObject().GetComponent<RectTransform>();
  auto* first = strip.Child(0).GetGameObject().GetComponent<RectTransform>();
  auto* second = strip.Child(1).GetGameObject().GetComponent<RectTransform>();
  auto* last = strip.Child(count - 1).GetGameObject().GetComponent<RectTransform>();
  if (!view || !first || !second || !last || !view->LaidOut() || !first->LaidOut()) return false;
  const float left = view->ScreenToLocal(first->ScreenRect().Center()).x;
  const float next = view->ScreenToLocal(second->ScreenRect().Center()).x;
  const float right = view->ScreenToLocal(last->ScreenRect().Center()).x;
  const float step = next - left;  // one page and its gap
  if (step <= 0.f) return false;
  // With pages at -480, -180 and 120 and a view from -150 to 150, the step is 300. The first page
  // is below -450, so it goes last; the shift of 300 makes up for the slot the others moved by,
  // and they stay in place.
  const Rect shown = view->LocalRect();
  // A page more than one step outside the view on one side goes to the other end.
  if (left < shown.x - step && right < shown.x + shown.width + step) {
    strip.Child(0).SetSiblingIndex(count - 1);
    s->ShiftContent({step, 0.f});
    return true;
  }
  if (right > shown.x + shown.width + step && left > shown.x - step) {
    strip.Child(count - 1).SetSiblingIndex(0);
    s->ShiftContent({-step, 0.f});
    return true;
  }
  return false;
}

}  // namespace engine

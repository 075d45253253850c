/*
 * Glides a page to the viewport's centre after a drag or a call to SnapTo. SnapTo stores the
 * target and LateUpdate moves the content towards it, a share of the way per frame, until it is
 * within settleDistance. While a target is set this code drives the ScrollRect, clearing its
 * velocity and moving it through ShiftContent; a new drag drops the target and gives control back.
 * Page numbers count active children alone, so they shift when a page is switched on or off.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

ScrollRect* ScrollSnap::Scroll() {
  if (!scroll) scroll = GetGameObject().GetComponent<ScrollRect>();
  return scroll.Get();
}

RectTransform* ScrollSnap::PageAt(int index) {
  ScrollRect* s = Scroll();
  RectTransform* content = s ? s->content.Get() : nullptr;
  if (!content || index < 0) return nullptr;
  const Transform& parent = content->GetTransform();
  int seen = 0;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    GameObject& child = parent.Child(i).GetGameObject();
    if (!child.ActiveSelf()) continue;
    if (seen++ == index) return child.GetComponent<RectTransform>();
  }
  return nullptr;
}

int ScrollSnap::PageCount() {
  ScrollRect* s = Scroll();
  RectTransform* content = s ? s->content.Get() : nullptr;
  if (!content) return 0;
  const Transform& parent = content->GetTransform();
  int count = 0;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) count += parent.Child(i).GetGameObject().ActiveSelf() ? 1 : 0;
  return count;
}

int ScrollSnap::IndexOf(const RectTransform& page) {
  const int count = PageCount();
  for (int i = 0; i < count; ++i) {
    if (PageAt(i) == &page) return i;
  }
  return -1;
}

// Positive means the content must move right: a page centred 300 to the right of the viewport's
// centre gives -300. The canvas is laid out first so that earlier moves are counted.
bool ScrollSnap::OffsetToCentre(RectTransform& page, float& offset) {
  ScrollRect* s = Scroll();
  if (!s) return false;
  if (Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>()) canvas->UpdateLayoutForScreen();
  RectTransform* view = s->viewport ? s->viewport.Get() : GetGameObject().GetComponent<RectTransform>();
  if (!view || !view->LaidOut() || !page.LaidOut()) return false;
  const Vec2 pageCentre = view->ScreenToLocal(page.ScreenRect().Center());
  offset = view->LocalRect().Center().x - pageCentre.x;
  return true;
}

int ScrollSnap::NearestPage() {
  const int count = PageCount();
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < count; ++i) {
    float offset = 0.f;
    if (!OffsetToCentre(*PageAt(i), offset)) continue;
    // On a tie the lower index wins.
    if (std::fabs(offset) < bestDistance) {
      bestDistance = std::fabs(offset);
      best = i;
    }
  }
  return best;
}

void ScrollSnap::SnapTo(int page) {
  const int count = PageCount();
  if (count == 0) return;
  page = std::clamp(page, 0, count - 1);
  if (ScrollRect* s = Scroll()) s->StopMovement();
  m_target = PageAt(page);
  onSelectionChangeStart.Raise(page);
}

// The abandoned snap raises no end event, and CurrentPage keeps the page last settled on.
void ScrollSnap::OnBeginDrag(PointerEventData&) { m_target = nullptr; }

void ScrollSnap::OnEndDrag(PointerEventData&) {
  ScrollRect* s = Scroll();
  const int nearest = NearestPage();
  if (!s || nearest < 0) return;
  // Must be read before SnapTo, which stops the movement.
  const float speed = s->Velocity().x;
  int page = nearest;
  // Content moving left brings the pages on the right into view.
  if (std::fabs(speed) >= flingSpeed) page += speed < 0.f ? 1 : -1;
  SnapTo(page);
}

void ScrollSnap::LateUpdate() {
  RectTransform* target = m_target.Get();
  ScrollRect* s = Scroll();
  if (!target || !s || !s->content) return;
  float offset = 0.f;
  if (!OffsetToCentre(*target, offset)) return;
  s->StopMovement();
  const float dt = Time::UnscaledDeltaTime();
  // The exponential closes the same share per second at any frame rate: at speed 12 and 1/60 s, 1
  // - e^-0.2 is about 18% of the way. Within settleDistance the rest is taken in one step.
  const float step = std::fabs(offset) <= settleDistance ? offset : offset * (1.f - std::exp(-snapSpeed * dt));
  s->ShiftContent({step, 0.f});
  if (std::fabs(offset - step) > settleDistance) return;
  // Cleared before the event, so a listener can start another snap without losing it.
  m_target = nullptr;
  // Looked up on arrival because the pages may have been reordered during the glide; -1 if the
  // target is no longer among them.
  m_current = IndexOf(*target);
  onSelectionChangeEnd.Raise(m_current);
}

}  // namespace engine

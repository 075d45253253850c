#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;
class ScrollRect;

// Page snapping for a horizontal scroll view: the active children of its
// content are the pages; when a drag ends the content glides until a page's
// centre sits on the viewport's centre. A release faster than `flingSpeed`
// turns one page on in the direction of the swipe, a slower one settles on the
// nearest page. Give the content padding of half the viewport less half a page
// at each end so that every page can be centred within the scroll's bounds.
// Put it on the scroll view's object: it gets the same drag events.
class ScrollSnap : public Component, public IBeginDragHandler, public IEndDragHandler {
 public:
  Ref<ScrollRect> scroll;          // the one on its object when unset
  float snapSpeed = 12.f;          // share of the remaining way closed per second, as a rate
  float flingSpeed = 400.f;        // canvas units per second, as the scroll measures it
  float settleDistance = 0.5f;     // canvas units from the centre that count as arrived
  Event<int> onSelectionChangeStart;  // the page a snap heads for
  Event<int> onSelectionChangeEnd;    // the page it settled on

  int PageCount();
  // The page whose centre is nearest the viewport's centre; -1 without pages.
  int NearestPage();
  int CurrentPage() const { return m_current; }
  bool IsSnapping() const { return static_cast<bool>(m_target); }
  // Glides to `page` (clamped to the pages there are).
  void SnapTo(int page);

  void OnBeginDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void LateUpdate() override;

 private:
  ScrollRect* Scroll();
  RectTransform* PageAt(int index);
  int IndexOf(const RectTransform& page);
  // How far the content must move (viewport units, x) to centre `page`.
  bool OffsetToCentre(RectTransform& page, float& offset);

  Ref<RectTransform> m_target;  // followed by object: an endless strip may reorder pages
  int m_current = -1;
};

}  // namespace engine

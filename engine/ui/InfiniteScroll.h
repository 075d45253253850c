#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class ScrollRect;

// Makes a horizontal scroll view endless: a page that leaves the viewport on
// one side is moved to the other end, and the content shifts by one page so
// nothing on screen jumps. The content's pages must be laid out evenly in a
// row (a HorizontalLayoutGroup) and span more than the viewport. Set the
// scroll's movement to Unrestricted.
class InfiniteScroll : public Component {
 public:
  Ref<ScrollRect> scroll;  // the one on its object when unset

  // Takes the strip as it now stands (after its pages were made).
  void Init();
  bool Initialized() const { return m_initialized; }
  void LateUpdate() override;

 private:
  ScrollRect* Scroll();
  // Moves at most one page; answers whether it did.
  bool RecycleOnce();

  bool m_initialized = false;
};

}  // namespace engine

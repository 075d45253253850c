/*
 * Keeps two lists of drawables in which each item remembers its own index, so it can leave without
 * a search. Adding twice or removing twice has no effect. Removal changes the list order; the
 * sequence number taken on joining still tells who came first.
 */
#include "engine/render/DrawRegistry.h"

namespace engine {
namespace {
template <class T, class GetSlot>
void RemoveSwap(std::vector<T*>& list, T& item, GetSlot slot) {
  int& index = slot(item);
  if (index < 0) return;
  // The last item fills the gap: removing B from A, B, C leaves A, C. The -1 is written last
  // because `item` may itself be the last one.
  T* last = list.back();
  list[static_cast<std::size_t>(index)] = last;
  slot(*last) = index;
  list.pop_back();
  index = -1;
}
std::uint64_t NextSequence() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

std::vector<WorldDrawable*>& DrawRegistry::WorldList() {
  static std::vector<WorldDrawable*> list;
  return list;
}

std::vector<OverlayDrawable*>& DrawRegistry::OverlayList() {
  static std::vector<OverlayDrawable*> list;
  return list;
}

void DrawRegistry::Add(WorldDrawable& d) {
  if (d.m_drawSlot >= 0) return;
  d.m_drawSlot = static_cast<int>(WorldList().size());
  d.m_drawSequence = NextSequence();
  WorldList().push_back(&d);
}

void DrawRegistry::Remove(WorldDrawable& d) {
  RemoveSwap(WorldList(), d, [](WorldDrawable& w) -> int& { return w.m_drawSlot; });
}

void DrawRegistry::Add(OverlayDrawable& d) {
  if (d.m_overlaySlot >= 0) return;
  d.m_overlaySlot = static_cast<int>(OverlayList().size());
  d.m_overlaySequence = NextSequence();
  OverlayList().push_back(&d);
}

void DrawRegistry::Remove(OverlayDrawable& d) {
  RemoveSwap(OverlayList(), d, [](OverlayDrawable& o) -> int& { return o.m_overlaySlot; });
}

}  // namespace engine

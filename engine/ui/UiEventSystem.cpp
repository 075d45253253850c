/*
 * Turns raw pointer calls into handler calls on the objects under the pointer, keeping one
 * PointerEventData per pointer id. PointerDown records which objects take the press and the drag,
 * PointerMove uses that record to begin and continue a drag, and ProcessRelease decides between
 * click and drop, then clears it. Moves and releases without a press before them are ignored.
 * Handlers run in the middle of these steps and may destroy objects, so the recorded references
 * are read again after such calls.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace engine {

UiEventSystem& UiEventSystem::Install(Engine& engine) {
  if (UiEventSystem* existing = engine.GetSystem<UiEventSystem>()) return *existing;
  return engine.AddSystem<UiEventSystem>();
}

UiEventSystem* UiEventSystem::Find() { return Engine::Exists() ? Engine::Get().GetSystem<UiEventSystem>() : nullptr; }

PointerEventData& UiEventSystem::Data(int pointerId) {
  // Creates the entry on first use. A std::map keeps references to its elements valid when others
  // are inserted, so callers can hold this one while handlers run.
  PointerEventData& data = m_pointers[pointerId];
  data.pointerId = pointerId;
  return data;
}

const PointerEventData* UiEventSystem::Pointer(int pointerId) const {
  auto it = m_pointers.find(pointerId);
  return it == m_pointers.end() ? nullptr : &it->second;
}

bool UiEventSystem::IsPointerOverUi(int pointerId) const {
  const PointerEventData* data = Pointer(pointerId);
  // The last raycast stays stored after a release, so pressed must be checked too.
  return data && data->pressed && data->pointerCurrentRaycast;
}

void UiEventSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
  out.clear();
  std::vector<CanvasSpan>& spans = m_spans;
  spans.clear();
  for (Canvas* canvas : Canvas::AllEnabled()) {
    if (!canvas->ReceivesPointers() || canvas->IsNested()) continue;
    canvas->UpdateLayoutForScreen();
    const std::size_t begin = out.size();
    canvas->Raycast(screen, out);
    // Each span marks the slice of out that one canvas added, so whole canvases can be reordered
    // while the order of hits inside each stays as it was.
    if (out.size() > begin) spans.push_back({canvas->sortingOrder, canvas->OverlaySequence(), begin, out.size()});
  }
  if (spans.size() <= 1) return;
  // Canvases drawn later (higher order, then later joined) are on top.
  std::stable_sort(spans.begin(), spans.end(), [](const CanvasSpan& a, const CanvasSpan& b) {
    // Order and sequence pairs (0, 1), (5, 2), (5, 3) come out as (5, 3), (5, 2), (0, 1).
    if (a.order != b.order) return a.order > b.order;
    return a.sequence > b.sequence;
  });
  // The slices are gathered in a second buffer because writing them back into out directly would
  // overwrite hits not yet copied.
  m_sorted.clear();
  for (const CanvasSpan& s : spans) {
    m_sorted.insert(m_sorted.end(), out.begin() + static_cast<std::ptrdiff_t>(s.begin),
                    out.begin() + static_cast<std::ptrdiff_t>(s.end));
  }
  out.assign(m_sorted.begin(), m_sorted.end());
}

GameObject* UiEventSystem::TopObjectAt(Vec2 screen) {
  RaycastAll(screen, m_hits);
  return m_hits.empty() ? nullptr : m_hits.front().gameObject;
}

void UiEventSystem::PointerDown(int pointerId, Vec2 screen) {
  PointerEventData& data = Data(pointerId);
  if (data.pressed) ProcessRelease(data, TopObjectAt(data.position));  // a lost release: end it first
  data.position = screen;
  data.pressPosition = screen;
  data.delta = {};
  data.pressed = true;
  data.dragging = false;
  data.eligibleForClick = true;
  data.useDragThreshold = true;
  GameObject* current = TopObjectAt(screen);
  data.pointerCurrentRaycast = current;
  GameObject* pressed =
      ExecuteHierarchy<IPointerDownHandler>(current, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // With no down handler in the parents, the click handler is recorded instead, so that
  // ProcessRelease can still match it for a click.
  if (!pressed) pressed = HandlerInParents<IPointerClickHandler>(current);
  data.pointerPress = pressed;
  data.rawPointerPress = current;
  // Looked up apart from the press, so a press can belong to a child and the drag to one of its
  // parents.
  GameObject* drag = HandlerInParents<IDragHandler>(current);
  data.pointerDrag = drag;
  if (drag) {
    // Runs after useDragThreshold is reset to true, so a handler that clears it has its choice
    // kept for the coming moves.
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
  }
}

void UiEventSystem::PointerMove(int pointerId, Vec2 screen) {
  auto it = m_pointers.find(pointerId);
  if (it == m_pointers.end() || !it->second.pressed) return;
  PointerEventData& data = it->second;
  data.delta = screen - data.position;
  data.position = screen;
  data.pointerCurrentRaycast = TopObjectAt(screen);
  GameObject* drag = data.pointerDrag.Get();
  if (drag && !data.dragging) {
    const float threshold = data.useDragThreshold ? dragThreshold : 0.f;
    // Squared lengths avoid a square root. Distance counts from the press, not the last move: with
    // a threshold of 10, a move to (6, 8) from the press gives 100 >= 100 and starts the drag.
    if ((screen - data.pressPosition).SqrLength() >= threshold * threshold) {
      Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
      data.dragging = true;
    }
  }
  // Read again because OnBeginDrag may have destroyed the object.
  drag = data.pointerDrag.Get();
  if (data.dragging && drag) {
    // Once a drag starts, whatever was pressed lets go and will not be clicked.
    if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      data.eligibleForClick = false;
      // Cleared so that ProcessRelease does not send this object a second pointer up.
      data.pointerPress = nullptr;
      data.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

void UiEventSystem::PointerUp(int pointerId, Vec2 screen) {
  auto it = m_pointers.find(pointerId);
  if (it == m_pointers.end() || !it->second.pressed) return;
  PointerEventData& data = it->second;
  data.delta = screen - data.position;
  data.position = screen;
  GameObject* current = TopObjectAt(screen);
  data.pointerCurrentRaycast = current;
  ProcessRelease(data, current);
}

// A null current, as CancelAll passes, finds no click or drop handler, so only pointer up and end
// drag are sent.
void UiEventSystem::ProcessRelease(PointerEventData& data, GameObject* current) {
  if (GameObject* press = data.pointerPress.Get()) {
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  }
  GameObject* clickHandler = HandlerInParents<IPointerClickHandler>(current);
  GameObject* press = data.pointerPress.Get();
  // A click needs the object that took the press to be the click handler found under the release
  // point too; sliding off it before letting go gives none.
  if (press && press == clickHandler && data.eligibleForClick) {
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  } else if (data.pointerDrag && data.dragging) {
    ExecuteHierarchy<IDropHandler>(current, [&](IDropHandler& h) { h.OnDrop(data); });
  }
  // End drag follows the drop, so the drop target reacts before the dragged object finishes.
  if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging) {
    Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  // Cleared last, since the handlers above receive this data and may read it.
  data.pressed = false;
  data.dragging = false;
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
}

void UiEventSystem::Scroll(Vec2 screen, Vec2 delta) {
  GameObject* current = TopObjectAt(screen);
  // A temporary record with id -1 leaves the state of pressed pointers untouched.
  PointerEventData data;
  data.pointerId = -1;
  data.position = screen;
  data.scrollDelta = delta;
  data.pointerCurrentRaycast = current;
  ExecuteHierarchy<IScrollHandler>(current, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void UiEventSystem::CancelAll() {
  for (auto& [id, data] : m_pointers) {
    if (data.pressed) ProcessRelease(data, nullptr);
  }
}

void UiEventSystem::OnSceneUnloaded(const Scene&) {
  // The objects are gone; drop the pointers without calling anyone.
  for (auto& [id, data] : m_pointers) {
    // The entry stays under its id but unpressed, so later moves and releases of that pointer are
    // ignored until a new press.
    data = PointerEventData{};
    data.pointerId = id;
  }
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Vec2.h"
#include "engine/input/PointerListener.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Engine;

// Turns pointer input into interface events (down, up, click, begin drag,
// drag, end drag, drop, scroll) and answers whether a screen point is over
// the interface. The input system feeds it; tests may call it directly.
// Installed by the first canvas that wakes, or by hand before the frames run.
class UiEventSystem : public EngineSystem, public PointerListener {
 public:
  static UiEventSystem& Install(Engine& engine);
  static UiEventSystem* Find();

  // Pixels a pointer must travel before a drag begins.
  float dragThreshold = 10.f;

  void PointerDown(int pointerId, Vec2 screen) override;
  void PointerMove(int pointerId, Vec2 screen) override;
  void PointerUp(int pointerId, Vec2 screen) override;
  void Scroll(Vec2 screen, Vec2 delta) override;
  // Ends every pointer as if released where it stands (focus lost, scene change).
  void CancelAll();

  // Graphics under the point, topmost first. Lays out the canvases first.
  void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out);
  GameObject* TopObjectAt(Vec2 screen);
  bool IsPointerOverUi(Vec2 screen) override { return TopObjectAt(screen) != nullptr; }
  // Whether the pointer is down now and over the interface.
  bool IsPointerOverUi(int pointerId) const;
  const PointerEventData* Pointer(int pointerId) const;

  void OnSceneUnloaded(const Scene& scene) override;

  // Handler lookup used by controls that pass events on (a scroll view inside a scroll view).
  template <class Handler>
  static GameObject* HandlerInParents(GameObject* object);
  template <class Handler, class Fn>
  static bool Execute(GameObject* object, Fn&& call);
  // Executes on the first object from `object` up its parents that handles it; returns that object.
  template <class Handler, class Fn>
  static GameObject* ExecuteHierarchy(GameObject* object, Fn&& call) {
    GameObject* target = HandlerInParents<Handler>(object);
    if (target) Execute<Handler>(target, call);
    return target;
  }

 private:
  PointerEventData& Data(int pointerId);
  void ProcessRelease(PointerEventData& data, GameObject* current);

  struct CanvasSpan {
    int order;
    std::uint64_t sequence;
    std::size_t begin, end;
  };
  std::map<int, PointerEventData> m_pointers;
  std::vector<RaycastResult> m_hits;
  std::vector<CanvasSpan> m_spans;  // reused by RaycastAll
  std::vector<RaycastResult> m_sorted;
};

template <class Handler, class Fn>
bool UiEventSystem::Execute(GameObject* object, Fn&& call) {
  if (!object) return false;
  // Snapshot: a handler may add or remove components.
  std::vector<Handler*> handlers;
  object->GetComponents<Handler>(handlers);
  bool any = false;
  Ref<GameObject> alive(object);
  for (Handler* h : handlers) {
    auto* component = dynamic_cast<Component*>(h);
    if (!component || !component->IsActiveAndEnabled()) continue;
    call(*h);
    any = true;
    if (!alive) break;
  }
  return any;
}

template <class Handler>
GameObject* UiEventSystem::HandlerInParents(GameObject* object) {
  std::vector<Handler*> handlers;
  for (GameObject* o = object; o;) {
    handlers.clear();
    o->GetComponents<Handler>(handlers);
    for (Handler* h : handlers) {
      auto* component = dynamic_cast<Component*>(h);
      if (component && component->IsActiveAndEnabled()) return o;
    }
    Transform* parent = o->GetTransform().Parent();
    o = parent ? &parent->GetGameObject() : nullptr;
  }
  return nullptr;
}

}  // namespace engine

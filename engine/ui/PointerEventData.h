#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {

// One pointer (a finger or the mouse) as the interface sees it. Positions are
// y-up screen pixels. The objects are the ones that received the press and
// the drag; they read null once destroyed.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position;
  Vec2 delta;          // since the previous event of this pointer
  Vec2 pressPosition;  // where the pointer went down
  Vec2 scrollDelta;

  Ref<GameObject> pointerPress;           // took the press (down handler, else click handler)
  Ref<GameObject> rawPointerPress;        // topmost graphic under the press
  Ref<GameObject> pointerDrag;            // takes the drag events
  Ref<GameObject> pointerCurrentRaycast;  // topmost graphic under the pointer now

  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;  // a potential-drag handler may turn it off (sliders)
  bool pressed = false;
};

}  // namespace engine

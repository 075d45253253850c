#pragma once
#include "engine/core/Vec2.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// A graphic under a screen point. Pointers are valid for the current call only.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  int depth = 0;  // draw position within its canvas; higher is on top
  Vec2 screenPosition;
};

}  // namespace engine

#pragma once
#include "engine/core/Vec2.h"

namespace engine {

// What the input hands every pointer on to: the interface's event system, an
// engine system of the module above this one (engine/ui), found on the engine
// by this type. Without one, every point is off the interface.
class PointerListener {
 public:
  virtual ~PointerListener() = default;
  virtual bool IsPointerOverUi(Vec2 screen) = 0;
  virtual void PointerDown(int pointerId, Vec2 screen) = 0;
  virtual void PointerMove(int pointerId, Vec2 screen) = 0;
  virtual void PointerUp(int pointerId, Vec2 screen) = 0;
  virtual void Scroll(Vec2 screen, Vec2 delta) = 0;

  // The running engine's listener, or null.
  static PointerListener* Find();
};

}  // namespace engine

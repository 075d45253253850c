#pragma once
#include "engine/core/Vec2.h"

namespace engine {

// One finger on the screen (or the mouse, index InputSystem::kMouseFinger).
// Positions are y-up screen pixels. "Last" values are from the previous frame.
struct Finger {
  int index = 0;
  Vec2 screenPosition;
  Vec2 lastScreenPosition;
  Vec2 startScreenPosition;
  float age = 0.f;              // unscaled seconds since it went down
  bool startedOverGui = false;  // went down over the interface
  bool down = false;            // went down this frame
  bool up = false;              // lifted this frame
  bool tap = false;             // lifted this frame quickly and close to where it started

  Vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
  // This frame's movement in reference pixels of a 1080-pixel-high screen, so
  // the same gesture moves the same amount on any screen.
  Vec2 ScaledDelta() const;
  // Whether the interface is under the finger now.
  bool IsOverGui() const;
};

}  // namespace engine

#pragma once
#include "engine/core/Vec2.h"

namespace game {

// One axis of the camera rig: how far a drag moves it and where it may go.
struct CamMoveSettings {
  // Rig fraction per reference pixel of finger movement (a 1080-high screen).
  float sensivity = 0.001f;
  // World coordinates of the rig along this axis: x the lower, y the upper.
  engine::Vec2 borders{0.f, 1.f};
  // Where the rig stands when the scene starts, as a fraction between the borders.
  float startPos = 0.5f;

  float Sensivity() const { return sensivity; }
  engine::Vec2 Borders() const { return borders; }
  float StartPos() const { return startPos; }
};

}  // namespace game

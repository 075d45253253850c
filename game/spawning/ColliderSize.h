#pragma once

namespace game {

// The clearance a unit needs where it is placed: an upright capsule.
struct ColliderSize {
  float Radius = 0.f;
  float Height = 0.f;
};

}  // namespace game

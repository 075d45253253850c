#pragma once
#include "engine/core/Vec3.h"

namespace engine {

class Collider;

// Result of a ray cast or sweep. `collider` is valid for as long as that
// collider lives; keep a Ref<Collider> to hold on to it past the frame.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{};
  Vec3 normal{};
  float distance = 0.f;
};

}  // namespace engine

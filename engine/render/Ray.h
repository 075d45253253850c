#pragma once
#include "engine/core/Vec3.h"

namespace engine {

// A half-line: origin plus a unit direction.
struct Ray {
  Vec3 origin;
  Vec3 direction{0.f, 0.f, 1.f};
  constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
  // Distance along the ray to the horizontal plane y = height; false when parallel or behind.
  bool IntersectPlaneY(float height, float& distance) const {
    if (direction.y > -1e-6f && direction.y < 1e-6f) return false;
    distance = (height - origin.y) / direction.y;
    return distance >= 0.f;
  }
};

}  // namespace engine

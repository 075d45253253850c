#pragma once
#include <cstdint>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine::physics_internal {

enum class ShapeKind : std::uint8_t { Sphere, Capsule, Box };

struct Aabb {
  Vec3 min{};
  Vec3 max{};

  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 HalfSize() const { return (max - min) * 0.5f; }
};

// A collider's shape as authored, in its object's local space.
struct LocalShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 center{};
  float radius = 0.5f;       // sphere, capsule
  float height = 2.f;        // capsule: total height, caps included
  Vec3 size{1.f, 1.f, 1.f};  // box: full size
};

// A shape placed in the world. Capsules stay vertical whatever the rotation:
// a segment from center - up * halfSegment to center + up * halfSegment.
struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 center{};
  Quat rotation{};  // boxes only
  float radius = 0.f;
  float halfSegment = 0.f;
  Vec3 halfExtents{};
};

WorldShape PlaceShape(const LocalShape& local, Vec3 position, Quat rotation, Vec3 scale);
Aabb BoundsOf(const WorldShape& shape);

}  // namespace engine::physics_internal

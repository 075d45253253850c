/*
 * Turns an authored shape and an object's pose into a world shape, and a world shape into the
 * axis-aligned box that encloses it.
 */
#include "engine/physics/internal/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_internal {

WorldShape PlaceShape(const LocalShape& local, Vec3 position, Quat rotation, Vec3 scale) {
  const Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  WorldShape w;
  w.kind = local.kind;
  // The centre takes the signed scale, so a negative scale mirrors the offset; sizes use the
  // absolute scale and stay positive.
  w.center = position + rotation * Vec3::Scale(scale, local.center);
  switch (local.kind) {
    case ShapeKind::Sphere:
      w.radius = local.radius * std::max({s.x, s.y, s.z});
      break;
    case ShapeKind::Capsule: {
      w.radius = local.radius * std::max(s.x, s.z);
      const float height = local.height * s.y;
      // Height 2 and radius 0.5 give 0.5 at unit scale. Scaled by 3 in x and z the radius is 1.5,
      // 1 - 1.5 is clamped to 0, and the capsule becomes a ball.
      w.halfSegment = std::max(0.f, height * 0.5f - w.radius);
      break;
    }
    case ShapeKind::Box:
      w.rotation = rotation;
      w.halfExtents = Vec3::Scale(s, local.size) * 0.5f;
      break;
  }
  return w;
}

Aabb BoundsOf(const WorldShape& shape) {
  Vec3 half;
  switch (shape.kind) {
    case ShapeKind::Sphere:
      half = {shape.radius, shape.radius, shape.radius};
      break;
    case ShapeKind::Capsule:
      half = {shape.radius, shape.halfSegment + shape.radius, shape.radius};
      break;
    case ShapeKind::Box: {
      // The extent on a world axis is the sum of what the three turned half edges reach along it.
      const Vec3 ax = shape.rotation * Vec3{shape.halfExtents.x, 0.f, 0.f};
      const Vec3 ay = shape.rotation * Vec3{0.f, shape.halfExtents.y, 0.f};
      const Vec3 az = shape.rotation * Vec3{0.f, 0.f, shape.halfExtents.z};
      half = {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
              std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
      break;
    }
  }
  return {shape.center - half, shape.center + half};
}

}  // namespace engine::physics_internal

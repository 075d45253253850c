#pragma once
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/physics/internal/ColliderShape.h"

// Narrow tests between a query shape and one collider shape. Pairs with a
// short closed form are solved here; the rest go through Bullet's GJK and
// convex casts. Nothing allocates.
namespace engine::physics_internal {

bool SphereOverlaps(Vec3 center, float radius, const WorldShape& shape);
// A capsule around the segment p0..p1.
bool CapsuleOverlaps(Vec3 p0, Vec3 p1, float radius, const WorldShape& shape);
bool BoxOverlaps(Vec3 center, Vec3 halfExtents, Quat rotation, const WorldShape& shape);
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

struct ShapeHit {
  float distance = 0.f;
  Vec3 point{};
  Vec3 normal{};
};

// `direction` is unit length. A ray that starts inside a shape does not hit it.
bool RayHits(Vec3 origin, Vec3 direction, float maxDistance, const WorldShape& shape, ShapeHit& hit);
// A box that overlaps the shape where it starts hits it at distance 0.
bool BoxSweepHits(Vec3 center, Vec3 halfExtents, Quat rotation, Vec3 direction, float maxDistance,
                  const WorldShape& shape, ShapeHit& hit);

float SqrDistancePointSegment(Vec3 p, Vec3 a, Vec3 b);
float SqrDistanceSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2);

}  // namespace engine::physics_internal

/*
 * Builds and resizes a sphere shape; a negative radius becomes 0, and SetRadius() reports the
 * change through ShapeChanged().
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

SphereCollider::SphereCollider(float radius, Vec3 center) : Collider(Kind::Sphere) {
  MutableShape().radius = std::max(radius, 0.f);
  MutableShape().center = center;
}

void SphereCollider::SetRadius(float radius) {
  MutableShape().radius = std::max(radius, 0.f);
  ShapeChanged();
}

}  // namespace engine

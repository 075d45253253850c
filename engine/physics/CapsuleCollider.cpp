/*
 * Stores a capsule's radius and height, each raised to at least zero but not matched to one
 * another, and has the setters report each change to the world.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

CapsuleCollider::CapsuleCollider(float radius, float height, Vec3 center) : Collider(Kind::Capsule) {
  MutableShape().radius = std::max(radius, 0.f);
  MutableShape().height = std::max(height, 0.f);
  MutableShape().center = center;
}

void CapsuleCollider::SetRadius(float radius) {
  MutableShape().radius = std::max(radius, 0.f);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  MutableShape().height = std::max(height, 0.f);
  ShapeChanged();
}

}  // namespace engine

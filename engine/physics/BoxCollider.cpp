/*
 * Stores a box's size with negative parts raised to zero; SetSize also reports the change, which a
 * box still under construction needn't.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

namespace engine {
namespace {
Vec3 NonNegative(Vec3 v) { return {std::max(v.x, 0.f), std::max(v.y, 0.f), std::max(v.z, 0.f)}; }
}  // namespace

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : Collider(Kind::Box) {
  MutableShape().size = NonNegative(size);
  MutableShape().center = center;
}

void BoxCollider::SetSize(Vec3 size) {
  MutableShape().size = NonNegative(size);
  ShapeChanged();
}

}  // namespace engine

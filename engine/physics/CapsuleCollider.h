#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An upright capsule: it stays vertical in the world whatever the object's
// rotation, as standing characters need. `height` is the full height, caps
// included; a height below twice the radius makes it a sphere.
class CapsuleCollider : public Collider {
 public:
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.f, Vec3 center = {});
  float Radius() const { return LocalShape().radius; }
  float Height() const { return LocalShape().height; }
  void SetRadius(float radius);
  void SetHeight(float height);
};

}  // namespace engine

/*
 * Gives an object a sphere collider, reading its radius from the shape Collider stores.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, Vec3 center = {});
  float Radius() const { return LocalShape().radius; }
  void SetRadius(float radius);
};

}  // namespace engine

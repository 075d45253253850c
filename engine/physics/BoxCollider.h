#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box turned with its object. `size` is the full size along local x, y, z.
class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec3 size = Vec3::One(), Vec3 center = {});
  Vec3 Size() const { return LocalShape().size; }
  void SetSize(Vec3 size);
};

}  // namespace engine

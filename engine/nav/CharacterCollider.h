#pragma once
#include "engine/physics/CapsuleCollider.h"

namespace engine {

// A character's upright capsule that also moves it over the navmesh: Move
// slides the object along the walkable surface, stopping at walls, so a pushed
// unit never leaves the field or enters an obstacle. A PathAgent on the same
// object picks the move up at the next navigation step.
class CharacterCollider : public CapsuleCollider {
 public:
  using CapsuleCollider::CapsuleCollider;

  // Returns the displacement actually made.
  Vec3 Move(Vec3 displacement);
  // One frame of walking at `velocity` (units per second, scaled time). The
  // height is kept: the battlefield is the navmesh.
  Vec3 SimpleMove(Vec3 velocity);
};

}  // namespace engine

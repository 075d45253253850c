#pragma once
#include "engine/core/Vec3.h"

namespace engine {

class Collider;

struct Collision {
  Collider& other;  // the collider touched
  int otherLayer;   // its object's layer when the contact began
  Vec3 point;       // a contact point, world space
  Vec3 normal;      // contact normal pointing from `other` towards this object
};

// Implemented by components on objects with a RigidBody (or touched by one)
// that want to hear when a contact begins or ends. Called from the physics step.
class ICollisionListener {
 public:
  virtual ~ICollisionListener() = default;
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace engine

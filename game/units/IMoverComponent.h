#pragma once
#include "engine/core/Vec3.h"

namespace game {

// What every unit mover offers (the path-following mover, the hero's stick mover).
class IMoverComponent {
 public:
  virtual ~IMoverComponent() = default;
  virtual float MoveSpeed() const = 0;
  virtual void SetMoveSpeed(float speed) = 0;
  virtual float RotationSpeed() const = 0;
  virtual void SetRotationSpeed(float speed) = 0;
  virtual float ColliderRadius() const = 0;
  virtual void SetColliderRadius(float radius) = 0;
  virtual float ColliderHeight() const = 0;
  virtual void SetColliderHeight(float height) = 0;
  // A shove: `speed` is a world velocity applied for `duration` seconds.
  virtual void Push(engine::Vec3 speed, float duration) = 0;
};

}  // namespace game

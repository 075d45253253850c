#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"

namespace game {

// Spins its object by `speed` Euler degrees about its own axes every frame
// (a rate per frame, not per second).
class ConstantRotation : public engine::Component {
 public:
  engine::Vec3 speed{0.f, 0.f, 1.f};
  void Update() override { GetTransform().Rotate(speed); }
};

}  // namespace game

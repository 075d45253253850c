#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/units/AttackSupport.h"
#include "game/units/BaseAttack.h"

namespace game {

// Launches a homing shell from startPosition that follows the target at
// shellSpeed and deals the full damage on arrival. A shell may carry a trail
// (ParticleEffect, stopped on impact) and an ExplodingMissle (burst on impact).
class LineRangeAttack : public BaseAttack {
 public:
  float shellSpeed = 10.f;                       // units per second, authored per kind
  engine::Ref<engine::Transform> startPosition;  // the attack's own position when unset
  EffectTemplate shellTemplate;

  using BaseAttack::Attack;
  void Attack(float powerPercent) override;
};

}  // namespace game

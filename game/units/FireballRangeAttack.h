#pragma once
#include "game/units/AttackSupport.h"
#include "game/units/BaseAttack.h"

namespace game {

// Casts a fireball from one unit above the owner that flies to the target at
// fireballSpeedInSec and deals the full damage to it on arrival (see Fireball).
class FireballRangeAttack : public BaseAttack {
 public:
  static constexpr float kLaunchHeight = 1.f;

  float fireballSpeedInSec = 8.f;  // units per second, authored per kind
  EffectTemplate FireballTemplate;

  using BaseAttack::Attack;
  void Attack(float powerPercent) override;
};

}  // namespace game

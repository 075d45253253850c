#pragma once
#include "game/units/AttackSupport.h"
#include "game/units/BaseAttack.h"

namespace game {

// Calls a blast down where the target stands at the hit moment: damageDelay
// seconds later every enemy within `radius` of that spot takes the full damage
// (see AOEDamageDealer).
class RangeAOEAttack : public BaseAttack {
 public:
  EffectTemplate FXTemplate;
  float radius = 15.f;
  float damageDelay = 0.33f;
  float fxDestroyDelay = 3.f;

  using BaseAttack::Attack;
  void Attack(float powerPercent) override;
};

}  // namespace game

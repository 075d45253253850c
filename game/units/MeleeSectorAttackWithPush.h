#pragma once
#include "game/units/MeleeSectorAttack.h"

namespace game {

// The sector hit, and every enemy that survives it is knocked away from the
// owner: `speed` units per second for `duration` seconds through its mover,
// which applies the enemy's pushing resistance.
class MeleeSectorAttackWithPush : public MeleeSectorAttack {
 public:
  float speed = 10.f;
  float duration = 0.5f;

  void AreaAttack(Unit* enemy, float powerPercent) override;
};

}  // namespace game

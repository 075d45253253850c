#pragma once
#include "game/units/BaseAttack.h"

namespace game {

// Hits the chosen target at once with damage x power.
class MeleeAttack : public BaseAttack {
 public:
  using BaseAttack::Attack;
  void Attack(float powerPercent) override;
};

}  // namespace game

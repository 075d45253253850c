#pragma once
#include "game/units/BaseHeroAttack.h"

namespace game {

// A swing that hits every enemy within range inside a sector in front of the hero.
class MeleeHeroAttack : public BaseHeroAttack {
 public:
  float attackAngle = 120.f;  // the sector's opening, degrees

  bool TryAttack() override;
};

}  // namespace game

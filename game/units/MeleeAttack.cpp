#include "game/units/MeleeAttack.h"

#include "game/units/AttackSupport.h"

namespace game {

void MeleeAttack::Attack(float powerPercent) {
  Unit* target = currentTarget.Get();
  if (!target) return;
  // A zero-power hit still lands (and is announced): only its amount is zero.
  AttackSupport::Damage(*target, damage * powerPercent, unit.Get());
}

}  // namespace game

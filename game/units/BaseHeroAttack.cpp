/*
 * Stores a hero weapon's authored numbers and times its cooldown: the ready flag drops at once and
 * a routine raises it after attacksInterval.
 */
#include "game/units/BaseHeroAttack.h"

namespace game {

void BaseHeroAttack::SetStats(float damageValue, float rangeValue, float intervalSeconds) {
  damage = damageValue;
  range = rangeValue;
  attacksInterval = intervalSeconds;
}

void BaseHeroAttack::StartCooldown() {
  m_canAttack = false;
  StartRoutine(Cooldown());
}

engine::Routine BaseHeroAttack::Cooldown() {
  co_await engine::Wait{attacksInterval};
  m_canAttack = true;
}

}  // namespace game

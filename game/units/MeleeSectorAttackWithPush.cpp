#include "game/units/MeleeSectorAttackWithPush.h"

#include "game/units/AttackSupport.h"
#include "game/units/HitLedger.h"
#include "game/units/Unit.h"

namespace game {

void MeleeSectorAttackWithPush::AreaAttack(Unit* enemy, float powerPercent) {
  MeleeSectorAttack::AreaAttack(enemy, powerPercent);
  if (!enemy || !AttackSupport::IsAlive(*enemy)) return;
  // Lands after the frame's blows, and only on a victim they leave alive.
  const engine::Vec3 away = (enemy->UnitTransform().Position() - OwnerPosition()).Normalized();
  HitLedger::Shove(*enemy, away * speed, duration);
}

}  // namespace game

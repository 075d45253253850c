#include "game/units/MeleeSectorAttackWithPush.h"

#include "game/units/AttackSupport.h"
#include "game/units/HitLedger.h"
#include "game/units/IMoverComponent.h"
#include "game/units/UnitHealth.h"

namespace game {

void MeleeSectorAttackWithPush::AreaAttack(Unit* enemy, float powerPercent) {
  MeleeSectorAttack::AreaAttack(enemy, powerPercent);
  if (!enemy) return;
  // The killed are not pushed, nor those this frame's blows will kill.
  const UnitHealth* health = enemy->Health();
  const HitLedger* ledger = HitLedger::Find();
  const float due = health && ledger ? ledger->DamageDue(*health) : 0.f;
  if (!health || !health->IsAlive() || health->CurrentHealth() - due <= 0.f) return;
  IMoverComponent* mover = AttackSupport::MoverOf(*enemy);
  if (!mover) return;
  const engine::Vec3 away = (enemy->UnitTransform().Position() - OwnerPosition()).Normalized();
  mover->Push(away * speed, duration);
}

}  // namespace game

/*
 * Spawns a blast object at the target's position and leaves the delayed damage to its
 * AOEDamageDealer.
 */
#include "game/units/RangeAOEAttack.h"

#include "engine/core/GameObject.h"
#include "game/units/AOEDamageDealer.h"

namespace game {

void RangeAOEAttack::Attack(float powerPercent) {
  (void)powerPercent;  // ranged hits always carry the full damage
  Unit* target = currentTarget.Get();
  Unit* owner = unit.Get();
  if (!target || !owner) return;
  // The position is read once, so a target that walks on can leave the blast behind.
  engine::GameObject& blast =
      AttackSupport::Spawn(FXTemplate, "AOE Blast", target->UnitTransform().Position(), engine::Quat::Identity());
  blast.AddComponent<AOEDamageDealer>().Initialize(*owner, radius, damageDelay, fxDestroyDelay, damage);
}

}  // namespace game

/*
 * Spawns a fireball above the owner and hands it target, speed, damage and owner; the hit comes
 * later, in Fireball, with the damage as it was at launch.
 */
#include "game/units/FireballRangeAttack.h"

#include "engine/core/GameObject.h"
#include "game/units/Fireball.h"

namespace game {

void FireballRangeAttack::Attack(float powerPercent) {
  (void)powerPercent;  // ranged hits always carry the full damage
  Unit* target = currentTarget.Get();
  if (!target) return;
  const engine::Vec3 start = OwnerPosition() + engine::Vec3{0.f, kLaunchHeight, 0.f};
  engine::GameObject& object = AttackSupport::Spawn(FireballTemplate, "Fireball", start, engine::Quat::Identity());
  object.AddComponent<Fireball>().Init(*target, fireballSpeedInSec, damage, unit.Get());
}

}  // namespace game

/*
 * Turns an attack into one arrow: it is spawned at the launch point with the owner's rotation and
 * handed to ShellsSystem with its damage; without a target or an owner nothing is spawned.
 */
#include "game/units/ArrowsRangeAttack.h"

#include "game/units/ShellsSystem.h"

namespace game {

void ArrowsRangeAttack::Attack(float powerPercent) {
  (void)powerPercent;  // ranged hits always carry the full damage
  Unit* target = currentTarget.Get();
  Unit* owner = unit.Get();
  if (!target || !owner) return;
  const engine::Vec3 start = LaunchPosition(startPosition);
  engine::GameObject& arrow = AttackSupport::Spawn(arrowTemplate, "Arrow", start, owner->UnitTransform().Rotation());
  ShellsSystem::GetOrCreate().ShootArrow(start, *target, arrow, damage, owner);
}

}  // namespace game

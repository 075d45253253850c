/*
 * Spawns a shell at the launch point with the owner's rotation and hands it, with target, damage
 * and speed, to the shared ShellsSystem; without a target or owner nothing is spawned.
 */
#include "game/units/LineRangeAttack.h"

#include "game/units/ShellsSystem.h"

namespace game {

void LineRangeAttack::Attack(float powerPercent) {
  (void)powerPercent;  // ranged hits always carry the full damage
  Unit* target = currentTarget.Get();
  Unit* owner = unit.Get();
  if (!target || !owner) return;
  const engine::Vec3 start = LaunchPosition(startPosition);
  engine::GameObject& shell = AttackSupport::Spawn(shellTemplate, "Shell", start, owner->UnitTransform().Rotation());
  ShellsSystem::GetOrCreate().LineShoot(start, *target, shell, damage, owner, shellSpeed);
}

}  // namespace game

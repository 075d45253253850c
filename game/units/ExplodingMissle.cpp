/*
 * Spawns the explosion as an object of its own, timed by DelayedDestroy, so it does not depend on
 * the shell's lifetime.
 */
#include "game/units/ExplodingMissle.h"

#include "engine/core/GameObject.h"
#include "game/units/DelayedDestroy.h"

namespace game {

void ExplodingMissle::Explode() {
  if (!explosionTemplate) return;
  engine::GameObject& explosion =
      AttackSupport::Spawn(explosionTemplate, "Explosion", GetTransform().Position(), engine::Quat::Identity());
  DelayedDestroy::Schedule(explosion, destroyDelay);
}

}  // namespace game

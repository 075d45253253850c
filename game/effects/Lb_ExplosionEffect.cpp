/*
 * Finds the units in a sphere around the block, gathers their health components and only then
 * damages them. The faction passed in plays no part in choosing the victims. Without a physics
 * world nothing happens.
 */
#include "game/effects/Lb_ExplosionEffect.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"

namespace game {

void Lb_ExplosionEffect::OverridablePerform(Faction&) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
  if (!world) return;
  std::vector<engine::Collider*> hits;
  world->OverlapSphere(GetTransform().Position(), range, hits, attackable);
  std::vector<engine::Ref<UnitHealth>> victims;  // damage may kill and disable while we walk
  for (engine::Collider* hit : hits) {
    const Unit* unit = hit->GetGameObject().GetComponent<Unit>();
    if (UnitHealth* health = unit ? unit->Health() : nullptr) victims.emplace_back(health);
  }
  for (const engine::Ref<UnitHealth>& victim : victims) {
    // A ref whose target was destroyed earlier in this loop yields null and is skipped.
    if (UnitHealth* health = victim.Get()) health->ApplyDamage(damage, nullptr);
  }
}

}  // namespace game

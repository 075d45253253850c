/*
 * Carries out a hero's swing in two passes: a sphere query narrowed to a sector collects the
 * victims, then each of them takes the full damage.
 */
#include "game/units/MeleeHeroAttack.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/match/Faction.h"
#include "game/units/AttackSupport.h"
#include "game/units/MeleeSectorAttack.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"

namespace game {

bool MeleeHeroAttack::TryAttack() {
  if (!CanAttack()) return false;
  // The cooldown is spent before anything is looked up, so a swing that meets no enemy still costs
  // it.
  StartCooldown();
  Unit* owner = Owner();
  const Faction* faction = owner ? owner->GetFaction() : nullptr;
  engine::PhysicsWorld* physics = AttackSupport::Physics(GetGameObject());
  if (!faction || !physics) return true;
  const engine::Transform& body = owner->UnitTransform();
  std::vector<engine::Collider*> overlaps;
  physics->OverlapSphere(body.Position(), range, overlaps, faction->EnemiesLayers, engine::TriggerQuery::Ignore);
  std::vector<engine::Ref<Unit>> victims;
  for (engine::Collider* collider : overlaps) {
    if (!MeleeSectorAttack::IsInSector(body.Position(), body.Forward(), attackAngle, collider->GetTransform().Position())) {
      continue;
    }
    // Kept as Refs and asked again before each blow, because an earlier hit may have removed a
    // later victim.
    if (Unit* victim = AttackSupport::UnitOf(*collider)) victims.emplace_back(*victim);
  }
  // Hits after the query: a death may change the colliders' world.
  for (const engine::Ref<Unit>& victim : victims) {
    if (Unit* target = victim.Get()) AttackSupport::Damage(*target, damage, owner);
  }
  // True means that the swing was made, not that it hit someone.
  return true;
}

}  // namespace game

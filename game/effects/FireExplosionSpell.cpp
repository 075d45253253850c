/*
 * Casts a blast in two stages: the effect is detached and shown at once, then a routine waits and
 * damages the enemies around the spell unit. Caster, position and faction are read after the
 * delay, so the blast hits whoever is in range at that moment, around the place where the caster
 * then stands. Victims are collected once each, as refs, before the first hit.
 */
#include "game/effects/FireExplosionSpell.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/effects/SpellBehaviour.h"
#include "game/match/Faction.h"
#include "game/units/AttackSupport.h"
#include "game/units/TrashBin.h"
#include "game/units/Unit.h"

namespace game {

void FireExplosionSpell::Activate() {
  ShowExplosion();
  // Checked after the effect is shown, so an inactive caster still shows its explosion but starts
  // no damage routine.
  if (!IsActiveAndEnabled()) {
    engine::Log::Error("Fire explosion cast while its object is inactive: no damage", &GetGameObject());
    return;
  }
  StartRoutine(DamageLater());
}

Unit* FireExplosionSpell::SpellUnit() const {
  const SpellBehaviour* owner = behaviour.Get();
  return owner ? owner->UnitContainer() : nullptr;
}

void FireExplosionSpell::ShowExplosion() {
  engine::GameObject* fx = expFX.Get();
  if (!fx) return;
  // Into the scene's effect bin: it outlives the spell unit, not the scene.
  fx->GetTransform().SetParent(&TrashBin::FxBin(), true);
  fx->SetActive(true);
}

engine::Routine FireExplosionSpell::DamageLater() {
  co_await engine::Wait{damageDelay};
  DamageEnemiesAround();
}

void FireExplosionSpell::DamageEnemiesAround() {
  m_damaged = true;
  Unit* caster = SpellUnit();
  const Faction* faction = caster ? caster->GetFaction() : nullptr;
  engine::PhysicsWorld* physics = AttackSupport::Physics(GetGameObject());
  // A missing caster leaves faction null too, so past this check caster can be dereferenced.
  if (!faction || !physics) {
    engine::Log::Error("Fire explosion has no faction to take enemies from", &GetGameObject());
    return;
  }
  const std::vector<engine::Collider*> hits = physics->OverlapSphere(
      caster->UnitTransform().Position(), range, faction->EnemiesLayers, engine::TriggerQuery::Ignore);
  // A unit with several colliders is still hit once; death handlers may change the
  // world, so victims are gathered before anyone is hurt.
  std::vector<engine::Ref<Unit>> victims;
  for (engine::Collider* collider : hits) {
    Unit* victim = AttackSupport::UnitOf(*collider);
    if (!victim) continue;
    const bool known =
        std::any_of(victims.begin(), victims.end(), [victim](const engine::Ref<Unit>& v) { return v.Get() == victim; });
    if (!known) victims.emplace_back(victim);
  }
  for (const engine::Ref<Unit>& victim : victims) {
    // An earlier victim's death may have destroyed this one, hence the fresh lookup.
    if (Unit* v = victim.Get()) AttackSupport::Damage(*v, damage, caster);
  }
}

}  // namespace game

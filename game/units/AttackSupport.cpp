/*
 * Gathers the lookups and fallbacks that attack code would otherwise repeat. The functions keep no
 * state of their own: each one starts from the unit, collider or object passed in, or from the
 * scene's bin and physics world. Optional parts such as behaviour, health or template are tested
 * here, but the results of UnitOf, MoverOf and Physics can be null and need a check by the caller.
 */
#include "game/units/AttackSupport.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/units/Behaviour.h"
#include "game/units/HitLedger.h"
#include "game/units/IMoverComponent.h"
#include "game/units/TrashBin.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"

namespace game {

engine::Transform& AttackSupport::Bin() { return TrashBin::RootBin(); }

engine::GameObject& AttackSupport::Spawn(const EffectTemplate& tmpl, const char* fallbackName, engine::Vec3 position,
                                         engine::Quat rotation) {
  engine::Transform& bin = Bin();
  if (tmpl) return engine::GameObject::Instantiate(*tmpl, position, rotation, &bin);
  engine::GameObject& object = engine::GameObject::Create(fallbackName, &bin);
  // The bare object gets the same parent and pose as a template's instance, so callers can treat
  // both alike.
  object.GetTransform().SetPositionAndRotation(position, rotation);
  return object;
}

engine::Transform& AttackSupport::ShellPoint(Unit& target) {
  if (const Behaviour* behaviour = target.GetBehaviour()) {
    // A behaviour without a shells point falls through to the unit's transform, so there is always
    // something to aim at.
    if (engine::Transform* point = behaviour->ShellsTarget()) return *point;
  }
  return target.UnitTransform();
}

Unit* AttackSupport::UnitOf(const engine::Collider& collider) { return collider.GetGameObject().GetComponent<Unit>(); }

IMoverComponent* AttackSupport::MoverOf(const Unit& unit) {
  if (const Behaviour* behaviour = unit.GetBehaviour()) {
    // A behaviour that has no mover does not end the search; the unit's children are tried next.
    if (IMoverComponent* mover = behaviour->MoverComponent()) return mover;
  }
  return unit.GetGameObject().GetComponentInChildren<IMoverComponent>();
}

engine::PhysicsWorld* AttackSupport::Physics(const engine::GameObject& context) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
  if (!world) engine::Log::Error("Attack needs a physics world", &context);
  return world;
}

void AttackSupport::Damage(Unit& victim, float amount, Unit* from) {
  if (UnitHealth* health = victim.Health()) HitLedger::Deal(*health, amount, from);
}

void AttackSupport::Heal(Unit& target, float amount) {
  // Healing goes straight to the health, while damage dealt in the same frame still waits in the
  // HitLedger.
  if (UnitHealth* health = target.Health()) health->ApplyHeal(amount);
}

bool AttackSupport::IsAlive(const Unit& unit) {
  const UnitHealth* health = unit.Health();
  // A unit without health counts as not alive, even though Damage cannot hurt it.
  return health && health->IsAlive();
}

}  // namespace game

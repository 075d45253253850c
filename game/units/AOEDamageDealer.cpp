/*
 * Runs one timed blast per Initialize: the settings are stored, then the Blast routine waits,
 * deals the damage once, waits again and destroys the object it sits on. The collider lists come
 * from a pool shared by all dealers, taken at the start of a blast and given back at its end.
 */
#include "game/units/AOEDamageDealer.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/match/Faction.h"
#include "game/units/AttackSupport.h"
#include "game/units/BaseAttack.h"
#include "game/units/Behaviour.h"
#include "game/units/Unit.h"

namespace game {
namespace {

// Asks the behaviour for its attack first and searches the unit's children only when that gives
// none. A unit without an attack yields 0, so its blast still runs but carries no damage.
float AttackDamageOf(const Unit& unit) {
  const Behaviour* behaviour = unit.GetBehaviour();
  const BaseAttack* attack = behaviour ? behaviour->AttackComponent() : nullptr;
  if (!attack) attack = unit.GetGameObject().GetComponentInChildren<BaseAttack>(true);
  return attack ? attack->Damage() : 0.f;
}

}  // namespace

void AOEDamageDealer::Initialize(Unit& creator, float blastRadius, float delay, float destroyDelay) {
  Initialize(creator, blastRadius, delay, destroyDelay, AttackDamageOf(creator));
}

void AOEDamageDealer::Initialize(Unit& creator, float blastRadius, float delay, float destroyDelay, float blastDamage) {
  const Faction* faction = creator.GetFaction();
  // A creator without a faction gets an empty mask, which selects no layer.
  enemyLayer = faction ? faction->EnemiesLayers : 0u;
  damage = blastDamage;
  whoCreated = creator;
  radius = blastRadius;
  damageDelay = delay;
  fxDestroyDelay = destroyDelay;
  // Started last, because the routine reads the fields set above.
  StartRoutine(Blast());
}

// The two waits add up: with a damageDelay of 0.5 and an fxDestroyDelay of 2, the object goes
// about 2.5 seconds after the start.
engine::Routine AOEDamageDealer::Blast() {
  co_await engine::Wait{damageDelay};
  DamageEnemiesAround();
  co_await engine::Wait{fxDestroyDelay};
  // The blast object has no other use once its damage is done.
  engine::GameObject::Destroy(GetGameObject());
}

std::vector<std::vector<engine::Collider*>>& AOEDamageDealer::SpareLists() {
  static std::vector<std::vector<engine::Collider*>> lists;
  return lists;
}

void AOEDamageDealer::DamageEnemiesAround() {
  // Set before the physics check, so HasBlasted turns true even when there is no physics world and
  // nobody is hurt.
  m_blasted = true;
  engine::PhysicsWorld* physics = AttackSupport::Physics(GetGameObject());
  if (!physics) return;
  // Death handlers may start other blasts: each blast works on a list of its own.
  auto& spare = SpareLists();
  std::vector<engine::Collider*> hits;
  if (!spare.empty()) {
    // The list leaves the pool while in use, so a blast started inside the loop below cannot get
    // the same one. With an empty pool, `hits` simply starts as a new list.
    hits = std::move(spare.back());
    spare.pop_back();
  }
  physics->OverlapSphere(GetTransform().Position(), radius, hits, enemyLayer);
  for (engine::Collider* collider : hits) {
    if (Unit* victim = AttackSupport::UnitOf(*collider)) {
      AttackSupport::Damage(*victim, damage, whoCreated.Get());
    } else {
      engine::Log::Error("Object doesnt contains Unit script", &collider->GetGameObject());
    }
  }
  // Clearing keeps the allocated memory, which the next blast then reuses.
  hits.clear();
  SpareLists().push_back(std::move(hits));
}

}  // namespace game

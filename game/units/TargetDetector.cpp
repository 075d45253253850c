/*
 * Finds units around an owner and answers whether one is in attack range or in sight. The
 * constructor fixes the layers, the detection radius and the squared attack reach from the owner's
 * attack, faction and collider. A search by key word then collects colliders in the radius, maps
 * each to a registered unit, sorts the matches by distance and takes the nearest with a clear
 * line. The buffers hold results only while a search runs and are emptied at its end.
 */
#include "game/units/TargetDetector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/SettingsLoader.h"
#include "game/units/BaseAttack.h"
#include "game/units/Behaviour.h"
#include "game/units/IMoverComponent.h"
#include "game/units/Unit.h"

namespace game {
namespace {

const BaseAttack* AttackOf(const Unit& owner) {
  if (const Behaviour* behaviour = owner.GetBehaviour()) {
    if (const BaseAttack* attack = behaviour->AttackComponent()) return attack;
  }
  return owner.GetGameObject().GetComponentInChildren<BaseAttack>(true);
}

// A unit without an attack gets a default Setup and a logged error, so the detector is still
// built.
TargetDetector::Setup SetupOf(const Unit& owner) {
  if (const BaseAttack* attack = AttackOf(owner)) return TargetDetector::Setup::From(*attack);
  engine::Log::Error("Target detector made for a unit without an attack", &owner.GetGameObject());
  return {};
}

// An empty mask stands for nobody: QueryCandidates refuses to search with it, so a unit without a
// faction finds no targets.
LayerMask TargetLayers(const Faction* faction, TargetType type) {
  if (!faction) return 0;
  switch (type) {
    case TargetType::Enemies:
      return faction->EnemiesLayers;
    case TargetType::Allies:
      return faction->AlliesLayers;
  }
  return 0;
}

}  // namespace

// One static set serves every caller, so a search that uses it has to be done with its results
// before another one begins.
TargetDetector::SearchBuffers& TargetDetector::SharedBuffers() {
  static SearchBuffers buffers;
  return buffers;
}

TargetDetector::Setup TargetDetector::Setup::From(const BaseAttack& attack) {
  return {attack.AttackRange(), attack.EnemyDetectionRadius(), attack.GetTargetType()};
}

TargetDetector::TargetDetector(Unit& owner) : TargetDetector(owner, SetupOf(owner)) {}

TargetDetector::TargetDetector(Unit& owner, const Setup& setup)
    : faction(owner.GetFaction()),
      tr(owner.UnitTransform()),
      whoIsTarget(TargetLayers(owner.GetFaction(), setup.targetType)),
      detectionRadius(setup.detectionRadius),
      unitOwner(owner),
      settings(SettingsLoader::GetSettings()) {
  const float reach = setup.attackRange + ColliderRadiusOf(owner);
  // Worked out once here: a change of attack range or of the owner's collider radius after
  // construction does not reach this value. A range of 2 and a radius of 0.5 give 6.25.
  attackRangePow2 = reach * reach;
  if (!owner.GetFaction())
    engine::Log::Error("Target detector made for a unit without a faction", &owner.GetGameObject());
}

float TargetDetector::ColliderRadiusOf(const Unit& unit) {
  const Behaviour* behaviour = unit.GetBehaviour();
  const IMoverComponent* mover = behaviour ? behaviour->MoverComponent() : nullptr;
  return mover ? mover->ColliderRadius() : 0.f;
}

engine::Vec3 TargetDetector::Origin() const {
  const engine::Transform* own = tr.Get();
  return own ? own->Position() : engine::Vec3{};
}

engine::Vec3 TargetDetector::PositionOf(const Unit& candidate) { return candidate.UnitTransform().Position(); }

// The facing is the model's: it turns towards what the unit walks to or
// fights, where the unit's own transform keeps its spawn rotation (the same
// for both sides on the battle maps).
FacingOrder TargetDetector::View() const {
  const engine::Transform* own = tr.Get();
  if (!own) return {{}, engine::Vec3::Forward()};
  const Unit* owner = unitOwner.Get();
  const engine::Transform* model = owner ? owner->Model() : nullptr;
  return {own->Position(), model ? model->Forward() : own->Forward()};
}

bool TargetDetector::QueryCandidates() {
  // Emptied before the early return, so a refused query leaves no colliders from an earlier one
  // behind.
  colliders.clear();
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Find();
  // The transform is tested here because Origin falls back to the zero point without one, and the
  // search would then look around the world's origin.
  if (!physics || !tr || whoIsTarget == 0) return false;
  physics->OverlapSphere(Origin(), detectionRadius, colliders, whoIsTarget, engine::TriggerQuery::Ignore);
  return !colliders.empty();
}

// Only colliders on obstacleLayer can block the line, and triggers do not count. Without a physics
// world nothing can block it, so everything is visible.
bool TargetDetector::IsVisible(engine::Vec3 position) const {
  engine::PhysicsWorld* physics = engine::PhysicsWorld::Find();
  if (!physics) return true;
  return !physics->Linecast(Origin(), position, obstacleLayer, engine::TriggerQuery::Ignore);
}

bool TargetDetector::IsVisible(const engine::Transform& candidate) const { return IsVisible(candidate.Position()); }

void TargetDetector::ClearBuffers() {
  colliders.clear();
  transformDictionary.clear();
  unitDictionary.clear();
}

bool TargetDetector::IsThisTargetInAttackRange(const Unit& targetUnit) const {
  const float r = ColliderRadiusOf(targetUnit);
  const engine::Vec3 target = targetUnit.UnitTransform().Position();
  // The target's radius enters as its own square: with a stored 6.25 and a target radius of 1 the
  // limit is 7.25, a distance of about 2.69. The limit itself counts as in range.
  return engine::Vec3::SqrDistance(Origin(), target) <= attackRangePow2 + r * r;
}

// Distances are sorted before any line is cast, so the search can stop at the first visible unit.
// With matches at squared distances 4 and 9 and the nearer one behind an obstacle, the one at 9 is
// returned. If all are hidden, closestUnit stays null and the result is false.
bool TargetDetector::IsUnitInDetectionRadius(const std::vector<std::string>& unitName, Unit*& closestUnit) {
  closestUnit = nullptr;
  if (!QueryCandidates()) return false;
  unitDictionary.clear();
  const engine::Vec3 origin = Origin();
  // The settings copy may have been replaced since construction (tests reset it).
  const GameSettings* known = settings ? settings.Get() : &SettingsLoader::GetSettings();
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    engine::Transform& candidate = colliders[i]->GetTransform();
    Unit* unit = nullptr;
    // The unit is looked up by its transform in the factions' registers, and the first faction
    // that knows it ends the search. A registered object that is not a Unit comes out of the cast
    // as null, so it is logged and skipped like an unknown collider.
    for (const engine::Ref<Faction>& f : known->Factions) {
      if (const Faction* side = f.Get()) {
        if (FactionUnit* registered = side->GetUnitByTransform(candidate)) {
          unit = dynamic_cast<Unit*>(registered);
          break;
        }
      }
    }
    if (!unit) {
      engine::Log::Error("Cant find unit", &candidate.GetGameObject());
      continue;
    }
    if (std::find(unitName.begin(), unitName.end(), unit->UnitKeyWord()) == unitName.end()) continue;
    unitDictionary.push_back({engine::Vec3::SqrDistance(origin, candidate.Position()), static_cast<int>(i), unit});
  }
  SortByKey(unitDictionary);
  for (const Candidate<Unit>& c : unitDictionary) {
    if (IsVisible(c.value->UnitTransform().Position())) {
      closestUnit = c.value;
      break;
    }
  }
  // The buffers hold plain pointers, which must not outlast the units they point to; the result
  // has already been copied out to closestUnit.
  ClearBuffers();
  return closestUnit != nullptr;
}

}  // namespace game

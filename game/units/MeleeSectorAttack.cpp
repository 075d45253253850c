#include "game/units/MeleeSectorAttack.h"

#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/match/Faction.h"
#include "game/units/AttackSupport.h"

namespace game {

void MeleeSectorAttack::Attack(float powerPercent) {
  Unit* owner = unit.Get();
  if (!currentTarget || !owner) return;
  TargetAttack(powerPercent);
  CollectVictims(OwnerPosition(), Facing());
  // The hits may kill, and death handlers may attack again: work on our own list.
  Victims victims;
  victims.swap(m_victims);
  for (Unit* victim : victims) AreaAttack(victim, powerPercent);
  victims.clear();
  m_victims.swap(victims);
}

void MeleeSectorAttack::AreaAttack(Unit* enemy, float powerPercent) {
  if (enemy) AttackSupport::Damage(*enemy, damage * powerPercent, unit.Get());
}

bool MeleeSectorAttack::IsInSector(engine::Vec3 apex, engine::Vec3 axis, float angleDegrees, engine::Vec3 point) {
  if (angleDegrees >= 360.f) return true;
  const engine::Vec3 direction = (point - apex).Flat();
  if (direction.SqrLength() < 1e-12f) return true;
  return engine::Vec3::Angle(axis.Flat(), direction) <= angleDegrees * 0.5f;
}

engine::Vec3 MeleeSectorAttack::Facing() const {
  const Unit* owner = unit.Get();
  if (owner && owner->Model()) return owner->Model()->Forward();
  return GetTransform().Forward();
}

std::vector<engine::Collider*>& MeleeSectorAttack::SharedOverlaps() {
  static std::vector<engine::Collider*> overlaps;
  return overlaps;
}

void MeleeSectorAttack::CollectVictims(engine::Vec3 apex, engine::Vec3 axis) {
  m_victims.clear();
  std::vector<engine::Collider*>& overlaps = SharedOverlaps();
  const Faction* faction = unit->GetFaction();
  engine::PhysicsWorld* physics = AttackSupport::Physics(GetGameObject());
  if (!faction || !physics) return;
  physics->OverlapSphere(apex, range + additionalRange, overlaps, faction->EnemiesLayers, engine::TriggerQuery::Ignore);
  for (engine::Collider* collider : overlaps) {
    if (IsInSector(apex, axis, attackAngle, collider->GetTransform().Position())) {
      m_victims.push_back(AttackSupport::UnitOf(*collider));
    }
  }
  overlaps.clear();
}

}  // namespace game

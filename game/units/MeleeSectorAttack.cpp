/*
 * Strikes the enemies of a sector in one call. Attack has CollectVictims fill m_victims from a
 * sphere query, filtered by IsInSector and sorted by facing, and then passes them one by one to
 * AreaAttack, the virtual step a subclass can extend. The overlap and ranking buffers are shared
 * by all instances, so they are emptied before the first blow lands.
 */
#include "game/units/MeleeSectorAttack.h"

#include <algorithm>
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
  // Gives the emptied buffer back to m_victims, so the next hit reuses its memory.
  victims.clear();
  m_victims.swap(victims);
}

void MeleeSectorAttack::AreaAttack(Unit* enemy, float powerPercent) {
  if (enemy) AttackSupport::Damage(*enemy, damage * powerPercent, unit.Get());
}

// Compares the flat angle off the axis with half the opening: at 120 degrees a point 55 degrees
// aside is inside, one 65 degrees aside is not.
bool MeleeSectorAttack::IsInSector(engine::Vec3 apex, engine::Vec3 axis, float angleDegrees, engine::Vec3 point) {
  if (angleDegrees >= 360.f) return true;
  const engine::Vec3 direction = (point - apex).Flat();
  // So short a direction, under a millionth of a unit, has no usable angle.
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

std::vector<MeleeSectorAttack::RankedVictim>& MeleeSectorAttack::SharedRanking() {
  static std::vector<RankedVictim> ranking;
  return ranking;
}

// Relies on Attack having checked `unit`. The old victims go first, so a missing faction or
// physics world leaves an empty list.
void MeleeSectorAttack::CollectVictims(engine::Vec3 apex, engine::Vec3 axis) {
  m_victims.clear();
  std::vector<engine::Collider*>& overlaps = SharedOverlaps();
  const Faction* faction = unit->GetFaction();
  engine::PhysicsWorld* physics = AttackSupport::Physics(GetGameObject());
  if (!faction || !physics) return;
  physics->OverlapSphere(apex, range + additionalRange, overlaps, faction->EnemiesLayers, engine::TriggerQuery::Ignore);
  // Struck in the owner's facing order, not the overlap's: the order decides
  // which of two pushes on one body lands last.
  std::vector<RankedVictim>& ranking = SharedRanking();
  const FacingOrder order(apex, axis);
  for (engine::Collider* collider : overlaps) {
    const engine::Vec3 position = collider->GetTransform().Position();
    if (!IsInSector(apex, axis, attackAngle, position)) continue;
    // `listed` numbers only the colliders that passed the sector test, in overlap order.
    ranking.push_back({order.Of(position), static_cast<int>(ranking.size()), AttackSupport::UnitOf(*collider)});
  }
  overlaps.clear();
  // Bodies on one spot keep the overlap's order (std::sort allocates nothing, unlike a stable sort).
  std::sort(ranking.begin(), ranking.end(), [](const RankedVictim& a, const RankedVictim& b) {
    // When neither place comes before the other they are equal, and `listed` decides.
    if (FacingOrder::Before(a.place, b.place)) return true;
    if (FacingOrder::Before(b.place, a.place)) return false;
    return a.listed < b.listed;
  });
  for (const RankedVictim& ranked : ranking) m_victims.push_back(ranked.unit);
  ranking.clear();
}

}  // namespace game

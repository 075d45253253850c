#pragma once
#include <vector>

#include "engine/core/ObjectAllocator.h"
#include "engine/core/Vec3.h"
#include "game/units/BaseAttack.h"
#include "game/units/FacingOrder.h"

namespace engine {
class Collider;
}

namespace game {

// Hits every enemy in a sector in front of the owner's model, at once, with
// damage x power each. The sector's apex is the owner, its axis the model's
// forward direction, its reach range + additionalRange; it opens attackAngle
// degrees in all (a 90 degree sector takes enemies within 45 degrees of the
// facing; 360 or more takes every direction). The chosen target is hit only if
// it stands inside.
class MeleeSectorAttack : public BaseAttack {
 public:
  float attackAngle = 90.f;  // degrees, authored per kind
  float additionalRange = 1.f;

  using BaseAttack::Attack;
  void Attack(float powerPercent) override;
  // A hook before the area hit; nothing here.
  virtual void TargetAttack(float powerPercent) { (void)powerPercent; }
  // One enemy of the sector: damage x power when it exists.
  virtual void AreaAttack(Unit* enemy, float powerPercent);

  // Whether `point` lies in the sector on the ground plane (heights ignored).
  // A point on the apex counts as inside.
  static bool IsInSector(engine::Vec3 apex, engine::Vec3 axis, float angleDegrees, engine::Vec3 point);

 protected:
  engine::Vec3 Facing() const;

 private:
  struct RankedVictim {
    FacingOrder::Place place;
    int listed;  // place in the overlap result
    Unit* unit;
  };
  void CollectVictims(engine::Vec3 apex, engine::Vec3 axis);

  // One for every melee attack: the search ends before the blow lands, so no
  // two use it at once, and a big battle does not grow one per unit.
  static std::vector<engine::Collider*>& SharedOverlaps();
  static std::vector<RankedVictim>& SharedRanking();

  // One hit's victims, valid during that hit; small lists stay out of the heap.
  using Victims = std::vector<Unit*, engine::ObjectAllocator<Unit*>>;
  Victims m_victims;
};

}  // namespace game

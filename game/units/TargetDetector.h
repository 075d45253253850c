#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/match/Faction.h"

namespace engine {
class Collider;
}

namespace game {

class Unit;
class GameSettings;

// Finds targets for one unit: a sphere overlap on the targeted side's layers,
// candidates ordered by a key, accepted only when nothing blocks the line to them.
// Made per life by the unit's attack component.
class TargetDetector {
 public:
  static constexpr LayerMask kObstacleLayers = (1u << 9) | (1u << 16);  // 66048

  explicit TargetDetector(Unit& owner);
  virtual ~TargetDetector() = default;

  // The best target now, or false.
  virtual bool LookForTarget(engine::Transform*& target) = 0;
  virtual bool IsThisTargetInAttackRange(const Unit& targetUnit) const;
  // The nearest visible unit whose key word is one of `unitName`.
  virtual bool IsUnitInDetectionRadius(const std::vector<std::string>& unitName, Unit*& closestUnit);

  float DetectionRadius() const { return detectionRadius; }
  float AttackRangePow2() const { return attackRangePow2; }
  LayerMask WhoIsTarget() const { return whoIsTarget; }

 protected:
  bool IsVisible(const engine::Transform& candidate) const;

  engine::Ref<Faction> faction;
  engine::Ref<engine::Transform> tr;
  LayerMask obstacleLayer = kObstacleLayers;
  LayerMask whoIsTarget = 0;
  float detectionRadius = 0.f;
  float attackRangePow2 = 0.f;
  engine::Ref<Unit> unitOwner;
  std::map<float, engine::Ref<Unit>> unitDictionary;
  std::map<float, engine::Ref<engine::Transform>> transformDictionary;
  std::vector<engine::Collider*> colliders;  // last overlap result; valid during one query only
};

}  // namespace game

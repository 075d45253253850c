#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/match/Faction.h"
#include "game/units/FacingOrder.h"
#include "game/units/UnitEnums.h"

namespace engine {
class Collider;
class PhysicsWorld;
}  // namespace engine

namespace game {

class BaseAttack;
class GameSettings;
class IMoverComponent;
class Unit;

// Finds targets for one unit: a sphere overlap on the targeted side's layers,
// candidates ordered by a key, accepted only when nothing blocks the line to them.
// Made per life by the unit's attack component; its numbers stay fixed for that life.
//
// Every detector searches in one shared set of buffers: the battle steps on one
// thread and a search ends before the next starts. So searches allocate
// nothing once those buffers have grown to the largest crowd seen, and a large
// army's searches keep reusing the same hot memory instead of one set per unit.
class TargetDetector {
 public:
  static constexpr LayerMask kObstacleLayers = (1u << 9) | (1u << 16);  // 66048

  // What the detector takes from the attack component.
  struct Setup {
    float attackRange = 0.f;
    float detectionRadius = 0.f;  // the attack's view range
    TargetType targetType = TargetType::Enemies;

    static Setup From(const BaseAttack& attack);
  };

  // Reads the setup from the owner's attack component (its behaviour's, or the
  // first one under the unit). The owner's faction and mover must already be set.
  explicit TargetDetector(Unit& owner);
  TargetDetector(Unit& owner, const Setup& setup);
  virtual ~TargetDetector() = default;
  TargetDetector(const TargetDetector&) = delete;
  TargetDetector& operator=(const TargetDetector&) = delete;

  // The best target now, or false (target is then null).
  virtual bool LookForTarget(engine::Transform*& target) = 0;
  // Squared distance at most (range + own radius)^2 + (target radius)^2.
  virtual bool IsThisTargetInAttackRange(const Unit& targetUnit) const;
  bool IsThisTargetInAttackRange(const Unit* targetUnit) const {
    return targetUnit && IsThisTargetInAttackRange(*targetUnit);
  }
  // The nearest visible registered unit whose key word is one of `unitName`.
  virtual bool IsUnitInDetectionRadius(const std::vector<std::string>& unitName, Unit*& closestUnit);

  float DetectionRadius() const { return detectionRadius; }
  float AttackRangePow2() const { return attackRangePow2; }
  LayerMask WhoIsTarget() const { return whoIsTarget; }
  LayerMask ObstacleLayer() const { return obstacleLayer; }
  Unit* Owner() const { return unitOwner.Get(); }

  // The collider radius of a unit's mover; 0 for a unit without one (a building).
  static float ColliderRadiusOf(const Unit& unit);

 protected:
  // A candidate of a search; only one stays per key (see SortByKey).
  template <class T>
  struct Candidate {
    float key;
    int order;  // place in the overlap result
    T* value;
  };
  // The searcher's place and facing, taken once per search.
  FacingOrder View() const;
  // Sorts ascending by key and keeps one candidate of each key. Of equal keys
  // the first in the searcher's FacingOrder is kept (the nearer, then the one
  // on its right, then the one ahead), and last the one the overlap listed
  // later. The overlap lists by the field's grid: when its order settled
  // ties, healers on one side kept their front line alive, on the other their
  // rear. The facing and places are worked out only when keys tie.
  template <class T>
  void SortByKey(std::vector<Candidate<T>>& candidates) const;
  static engine::Vec3 PositionOf(const engine::Transform& candidate) { return candidate.Position(); }
  static engine::Vec3 PositionOf(const Unit& candidate);

  // Fills `colliders` with the non-trigger colliders on the target layers
  // within the detection radius; false when there are none.
  bool QueryCandidates();
  bool IsVisible(const engine::Transform& candidate) const;
  bool IsVisible(engine::Vec3 position) const;
  engine::Vec3 Origin() const;
  void ClearBuffers();

  engine::Ref<Faction> faction;
  engine::Ref<engine::Transform> tr;
  LayerMask obstacleLayer = kObstacleLayers;
  LayerMask whoIsTarget = 0;
  float detectionRadius = 0.f;
  float attackRangePow2 = 0.f;
  engine::Ref<Unit> unitOwner;
  engine::Ref<GameSettings> settings;
  // The shared buffers (sorted ones: ascending key, one entry per key); their
  // pointers are valid during one search only and cleared after it.
  struct SearchBuffers {
    std::vector<Candidate<Unit>> unitDictionary;                    // kind search
    std::vector<Candidate<engine::Transform>> transformDictionary;  // target search
    std::vector<engine::Collider*> colliders;                       // last overlap result
  };
  static SearchBuffers& SharedBuffers();

  std::vector<Candidate<Unit>>& unitDictionary = SharedBuffers().unitDictionary;
  std::vector<Candidate<engine::Transform>>& transformDictionary = SharedBuffers().transformDictionary;
  std::vector<engine::Collider*>& colliders = SharedBuffers().colliders;
};

template <class T>
void TargetDetector::SortByKey(std::vector<Candidate<T>>& candidates) const {
  std::optional<FacingOrder> view;
  std::sort(candidates.begin(), candidates.end(), [this, &view](const Candidate<T>& a, const Candidate<T>& b) {
    if (a.key != b.key) return a.key < b.key;
    if (!view) view = View();
    const FacingOrder::Place pa = view->Of(PositionOf(*a.value));
    const FacingOrder::Place pb = view->Of(PositionOf(*b.value));
    if (FacingOrder::Before(pa, pb)) return true;
    if (FacingOrder::Before(pb, pa)) return false;
    return a.order > b.order;
  });
  // The first of each run of equal keys is the one that settled the tie.
  auto last = std::unique(candidates.begin(), candidates.end(),
                          [](const Candidate<T>& a, const Candidate<T>& b) { return a.key == b.key; });
  candidates.erase(last, candidates.end());
}

}  // namespace game

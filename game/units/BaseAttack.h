#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "game/units/TargetDetector.h"
#include "game/units/Unit.h"
#include "game/units/UnitEnums.h"

namespace game {

class Unit;
class GameSettings;

// A unit's one attack: its statistics for this life, its target detector, and
// the hit it delivers when the attack animation reaches its hit moment.
// Sits on the unit's "Brain" object next to the behaviour.
//
// Every hit goes through the victim's UnitHealth and credits the owner, also
// when it lands after the owner died. Only the melee family scales a hit by
// its power; ranged and healing hits always carry the full damage.
class BaseAttack : public engine::Component {
 public:
  float Damage() const { return damage; }
  float AttacksInterval() const { return attacksInterval; }
  float AttackRange() const { return range; }
  float EnemyDetectionRadius() const { return enemyDetectionRadius; }
  Unit* Owner() const { return unit.Get(); }
  Unit* CurrentTarget() const { return currentTarget.Get(); }
  void SetCurrentTarget(Unit* target) { currentTarget = target; }
  TargetDetector* Detector() const { return m_detector.get(); }
  game::TargetType GetTargetType() const { return targetType; }

  // Per life, from the behaviour: damage scaled by the card's level;
  // "<key>_attackRange", "<key>_attackDuration" and "<key>_viewRange" as they
  // are; a fresh detector; then InitializeOverridable().
  void Initialize(Unit& unitOwner, GameSettings& settings);
  virtual void InitializeOverridable() {}
  // Enemies, nearest visible first. The healer looks for wounded allies instead.
  virtual void InitializeDetector();
  // One hit. `powerPercent` is the hit's strength from the animation event (1 = full).
  virtual void Attack(float powerPercent) = 0;
  void Attack() { Attack(1.f); }
  // An attack cycle starts; currentTarget is already set.
  virtual void OnAttackStageEntered() {}
  void SetTarget(Unit& enemy) {
    currentTarget = enemy;
    OnAttackStageEntered();
  }

 protected:
  void SetDetector(std::unique_ptr<TargetDetector> detector) { m_detector = std::move(detector); }
  // Where the owner stands (its unit transform); the attack's own position without one.
  engine::Vec3 OwnerPosition() const;
  // The world position of an authored launch point, or the attack's own position when unset.
  engine::Vec3 LaunchPosition(const engine::Ref<engine::Transform>& launchPoint) const;

  float damage = 0.f;
  float attacksInterval = 1.f;
  float range = 1.f;
  float enemyDetectionRadius = 10.f;
  engine::Ref<Unit> unit;
  engine::Ref<Unit> currentTarget;
  game::TargetType targetType = game::TargetType::Enemies;

 private:
  std::unique_ptr<TargetDetector> m_detector;
};

}  // namespace game

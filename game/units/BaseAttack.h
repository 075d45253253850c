#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/units/TargetDetector.h"
#include "game/units/Unit.h"
#include "game/units/UnitEnums.h"

namespace game {

class Unit;
class GameSettings;

// A unit's one attack: its statistics for this life, its target detector, and
// the hit it delivers when the attack animation reaches its hit moment.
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

  // Per life: level-scaled damage, range, interval, view range, detector.
  void Initialize(Unit& unitOwner, GameSettings& settings);
  virtual void InitializeOverridable() {}
  virtual void InitializeDetector();
  virtual void Attack(float powerPercent) = 0;
  void Attack() { Attack(1.f); }
  virtual void OnAttackStageEntered() {}
  void SetTarget(Unit& enemy) {
    currentTarget = enemy;
    OnAttackStageEntered();
  }

 protected:
  void SetDetector(std::unique_ptr<TargetDetector> detector) { m_detector = std::move(detector); }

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

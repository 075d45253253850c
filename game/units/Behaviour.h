#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class Unit;
class BaseAttack;
class IMoverComponent;

// Base of every unit behaviour (state machine, miner, main building, hero,
// lucky block). Set up once per life by Unit::InitializeUnit.
class Behaviour : public engine::Component {
 public:
  engine::Ref<Unit> unit;                           // set in the template
  engine::Ref<engine::Transform> applyShellsPoint;  // where projectiles fly to

  Unit* UnitContainer() const { return unit.Get(); }
  engine::Transform* ShellsTarget() const { return applyShellsPoint.Get(); }
  // Found on this object at initialisation; either may be absent.
  IMoverComponent* MoverComponent() const { return m_moverComponent; }
  BaseAttack* AttackComponent() const { return m_attackComponent.Get(); }

  // Finds the mover and attack on this object, then InitializeOverridable().
  void Initialize();
  virtual void InitializeOverridable() {}
  virtual void OnStrategyAttack() {}
  virtual void OnDefenceAttack() {}
  // Where miners bring their gold, for a base's behaviour; none for others.
  virtual engine::Transform* GoldDeliveryPoint() const { return nullptr; }

 private:
  IMoverComponent* m_moverComponent = nullptr;  // a component of this object; lives as long as it
  engine::Ref<BaseAttack> m_attackComponent;
};

}  // namespace game

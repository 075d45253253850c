#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class Unit;
class HealthContainerCanvasable;

// A unit's hit points: damage, heals, the three events and death.
class UnitHealth : public engine::Component {
 public:
  // Every life: level-scaled maximum, full health, pushing resistance, health bar.
  void Initialize(Unit& owner);
  // Ignored once dead. Raises OnHealthChanged, then OnDamageApplied; dies at 0 or less.
  void ApplyDamage(float value, Unit* from);
  // Ignored once dead. Raises OnHealthChanged with the uncapped value, then caps.
  void ApplyHeal(float value);
  void SetMaxHealth(float value);

  float MaxHP() const { return maxHealth; }
  float CurrentHealth() const { return m_currentHealth; }
  void SetCurrentHealth(float value) { m_currentHealth = value; }
  float CurrentHPInPercent() const { return maxHealth != 0.f ? m_currentHealth / maxHealth : 0.f; }
  bool IsAlive() const { return !isDead; }
  float PushingResistance() const { return m_pushingResistance; }
  void SetPushingResistance(float value) { m_pushingResistance = value; }
  Unit* Owner() const { return unit.Get(); }
  HealthContainerCanvasable* Container() const { return container.Get(); }

  engine::Event<float> OnHealthChanged;
  engine::Event<Unit*> OnDamageApplied;  // the attacker; may be null
  engine::Event<Unit*> OnDiedFromUnit;   // the killer; may be null

  void OnDisable() override;

 private:
  void Death(Unit* from);
  // The health bar: created once per unit object, reused across lives.
  void SetUpBar(Unit& owner);
  HealthContainerCanvasable* CreateBar(Unit& owner);
  void RefreshBar();
  void HideBarObject();

  float maxHealth = 0.f;
  engine::Ref<HealthContainerCanvasable> container;
  float maxBarTimer = 5.f;
  engine::Ref<Unit> unit;
  bool isDead = false;
  float m_currentHealth = 0.f;
  float m_pushingResistance = 0.f;
};

}  // namespace game

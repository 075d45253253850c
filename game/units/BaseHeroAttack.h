#pragma once
#include "engine/core/Routine.h"
#include "game/units/BaseAttack.h"

namespace game {

class HeroBehaviour;

// A hero's weapon: swung on the player's command, at most once per
// attacksInterval. Its numbers are the template's own, not the table's.
class BaseHeroAttack : public BaseAttack {
 public:
  HeroBehaviour* Hero = nullptr;  // set by the behaviour, on the same unit

  // The authored numbers of the weapon.
  void SetStats(float damageValue, float rangeValue, float intervalSeconds);
  bool CanAttack() const { return m_canAttack; }
  // Hits are credited to the hero; its numbers stay the authored ones.
  void BindOwner(Unit& owner) { unit = owner; }

  virtual void InheritedStart() {}
  // A swing when the weapon is ready; false (and nothing) otherwise.
  virtual bool TryAttack() = 0;
  // The animation's hit moment does nothing for a hero: TryAttack hits.
  void Attack(float) override {}

  void Start() override { InheritedStart(); }
  void OnDisable() override { m_canAttack = true; }

 protected:
  // The weapon is spent until attacksInterval has passed.
  void StartCooldown();

 private:
  engine::Routine Cooldown();

  bool m_canAttack = true;
};

}  // namespace game

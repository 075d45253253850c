#pragma once
#include "game/units/AttackSupport.h"
#include "game/units/BaseAttack.h"

namespace game {

// The healer's attack: it looks for wounded allies (itself included) and heals
// the target by `damage` at once, never above its maximum; a heal effect plays
// on the target's follow handler for fxDestroyDelay seconds.
class RangeHeal : public BaseAttack {
 public:
  EffectTemplate healFXTemplate;
  float fxDestroyDelay = 1.f;  // authored per kind

  void InitializeDetector() override;
  using BaseAttack::Attack;
  void Attack(float powerPercent) override;

 private:
  void ShowHealEffect(Unit& target);
};

}  // namespace game

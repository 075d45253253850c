#pragma once
#include "game/effects/SupplementalEffect.h"

namespace game {

// Raises the unit's maximum health by `value` (a fraction of it when
// inPercents, else to `value`) and heals the difference. A one-time buff is
// never undone; a timed one raises once, at its first tick, and its end puts
// back the maximum the unit had before, which also caps health healed meanwhile.
class MaxHealthBuff : public SupplementalEffect {
 public:
  float value = 0.25f;
  bool inPercents = true;

 protected:
  void EffectTick(EffectApplication& application) override;
  void EffectEnded(EffectApplication& application) override;
};

}  // namespace game

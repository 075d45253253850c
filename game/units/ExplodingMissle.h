#pragma once
#include "engine/core/Component.h"
#include "game/units/AttackSupport.h"

namespace game {

// A shell that bursts where it lands: the explosion effect is spawned under the
// trash bin and removed destroyDelay seconds later. Pure presentation.
class ExplodingMissle : public engine::Component {
 public:
  EffectTemplate explosionTemplate;
  float destroyDelay = 1.f;

  // Nothing without an explosion template.
  void Explode();
};

}  // namespace game

#pragma once
#include "game/units/HeroState.h"

namespace game {

// The hero calls a trooper: it stands still, deaf to the stick and the attack
// button, for the summoned card's summon duration.
class SummonTrooperState : public HeroState {
 public:
  float timer = 0.f;

  void Enter(HeroState* previousState) override;
  void FrameUpdate() override;
};

}  // namespace game

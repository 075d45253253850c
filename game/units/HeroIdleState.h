#pragma once
#include "game/units/HeroState.h"

namespace game {

// The hero is the player's: walking and swinging happen in this state.
class HeroIdleState : public HeroState {
 public:
  float timer = 0.f;

  void Enter(HeroState* previousState) override;
};

}  // namespace game

/*
 * Holds both states by value, so their addresses identify them.
 */
#pragma once
#include "game/units/HeroIdleState.h"
#include "game/units/SummonTrooperState.h"

namespace game {

struct HeroStates {
  SummonTrooperState SummonTrooper;
  HeroIdleState Idle;
};

}  // namespace game

/*
 * Sets the idle timer back to zero on each entry.
 */
#include "game/units/HeroIdleState.h"

namespace game {

void HeroIdleState::Enter(HeroState*) { timer = 0.f; }

}  // namespace game

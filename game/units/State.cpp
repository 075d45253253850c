/*
 * Default steps of a unit state: each does nothing, so a concrete state overrides just the ones it
 * needs.
 */
#include "game/units/State.h"

namespace game {

void State::Enter(State*) {}
void State::FrameUpdate() {}
void State::PhysicsUpdate() {}
void State::Exit(State*) {}

}  // namespace game

#pragma once

namespace game {

// Registers every scene and template of the game with the engine, under the
// names the game loads them by. Safe to call more than once.
void RegisterGameContent();

}  // namespace game

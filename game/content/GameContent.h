#pragma once

namespace game {

// Registers every scene and template of the game with the engine, under the
// names the game loads them by. Safe to call more than once.
void RegisterGameContent();

// Builds the balance table from the pages under assets/ unless it holds values
// already; for hosts that skip the start-up scene (simulator runs, tests).
void EnsureBalanceTable();

}  // namespace game

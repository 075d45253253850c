#pragma once
#include <string_view>

namespace game {

class UnitBehaviourStates;

// The tactics of each roster kind: which state fills each slot of its state
// machine, and whom the hunters prefer. Kinds not named fight plainly.
class UnitStatePresets {
 public:
  // Puts the kind's authored states into the slots (shared prototypes; each
  // unit makes its own copies when it first initialises).
  static void Assign(std::string_view key, UnitBehaviourStates& states);
};

}  // namespace game

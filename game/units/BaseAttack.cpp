#include "game/units/BaseAttack.h"

namespace game {

// Placeholder until the attack classes land: it gives BaseAttack its type
// information so behaviours can find their attack. Replaced by the attack work.
void BaseAttack::InitializeDetector() {}

}  // namespace game

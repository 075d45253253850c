#pragma once
#include <string_view>

#include "game/core/UnitCard.h"

namespace game {

// The cards of the creatures of no side. They are in no deck and no
// collection: only the neutral spawner summons them.
class NeutralCards {
 public:
  static const UnitCardPtr& WildDog();
  // Null for a key that is no neutral creature.
  static UnitCardPtr Find(std::string_view key);
};

}  // namespace game

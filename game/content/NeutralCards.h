#pragma once
#include <string_view>

#include "game/core/UnitCard.h"

namespace game {

// Cards in no deck and no collection: the creatures of no side (only the
// neutral spawner summons them) and the hero (only its own button does).
class NeutralCards {
 public:
  static const UnitCardPtr& WildDog();
  // The hero's card: the battle bar's hero button summons it; in no deck either.
  static const UnitCardPtr& Hero();
  // Null for a key that is no neutral creature.
  static UnitCardPtr Find(std::string_view key);
};

}  // namespace game

#pragma once
#include <vector>

#include "game/core/UnitCard.h"

namespace game {

// The distinct cards of the formation on the deck screen, kept for the running
// process only: the menu and battle setups take a non-empty list as the
// player's battle deck. The deck screen refills it on every recount.
class DeckComparer {
 public:
  static std::vector<UnitCardPtr>& List();
};

}  // namespace game

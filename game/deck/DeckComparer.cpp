/*
 * Hands out one process-wide list by reference, so callers edit the same cards.
 */
#include "game/deck/DeckComparer.h"

namespace game {

std::vector<UnitCardPtr>& DeckComparer::List() {
  static std::vector<UnitCardPtr> list;
  return list;
}

}  // namespace game

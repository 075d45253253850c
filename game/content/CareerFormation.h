#pragma once
#include <string>
#include <vector>

#include "game/core/UnitCard.h"

namespace game {

// The simulated player's formation before each battle, rebuilt from the cards
// it owns within the battle gold budget and saved in the deck storage.
class CareerFormation {
 public:
  static constexpr int MaxKinds = 5;  // the card bar's width on a phone

  // Miners (and mines) work; they do not stand in an opening army, and the simulated
  // player spends its upgrades on the kinds that fight.
  static bool Fights(const UnitCard& card);

  struct Built {
    std::vector<std::string> deck;  // distinct card key words, strongest first
    int cost = 0;                   // battle gold of all placed units
  };

  // The best-levelled owned kinds (cheaper first on a tie), then one unit of
  // each in turn while the budget lasts (a healer once, and only when it outlevels
  // the fighters); laid out on the formation ground, melee kinds in front.
  static Built Rebuild();
};

}  // namespace game

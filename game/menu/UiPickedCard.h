#pragma once
#include "game/menu/UiDeckCard.h"

namespace game {

// A card of the older hand: its additional button takes it out of the hand.
class UiPickedCard : public UiDeckCard {
 protected:
  void OverrideAdditional() override;
};

}  // namespace game

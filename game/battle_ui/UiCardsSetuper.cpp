/*
 * Deals the deck out to the card buttons by position. A null button is skipped but still uses up
 * its index, so the buttons after it keep their own cards.
 */
#include "game/battle_ui/UiCardsSetuper.h"

#include "engine/core/GameObject.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/deck/DeckComparer.h"

namespace game {

void UiCardsSetuper::Setup() {
  const std::vector<UnitCardPtr>& deck = DeckComparer::List();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    UiUnitCardButton* button = cards[i].Get();
    if (!button) continue;
    if (i >= deck.size()) {
      button->GetGameObject().SetActive(false);
      continue;
    }
    button->Initialize(deck[i]);
  }
}

}  // namespace game

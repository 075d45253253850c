/*
 * Asks the deck screen to drop this card from its hand, then destroys the view.
 */
#include "game/menu/UiPickedCard.h"

#include "game/menu/UiPlayerCards.h"

namespace game {

void UiPickedCard::OverrideAdditional() {
  if (UiPlayerCards* deck = UiPlayerCards::Instance(); deck && cardData) deck->RemoveCardFromHand(cardData);
  engine::GameObject::Destroy(GetGameObject());
}

}  // namespace game

/*
 * Builds a view for a card, fills it and registers it for lookup by card.
 */
#include "game/menu/UiCardCreator.h"

#include "engine/core/Log.h"
#include "game/menu/UIFormationBuilderCardsGetter.h"
#include "game/menu/UiAvailableCard.h"

namespace game {

UiDeckCard* UiCardCreator::CreateCard(const UnitCardPtr& card) {
  // A null card is refused here too, under the same log message.
  if (!cardTemplate || !card) {
    engine::Log::Error("Card creator has no template", &GetGameObject());
    return nullptr;
  }
  UiDeckCard& view = cardTemplate(GetGameObject());
  if (setFirst) view.GetTransform().SetSiblingIndex(0);
  view.Initialize(card);
  if (UIFormationBuilderCardsGetter* getter = UIFormationBuilderCardsGetter::Instance()) {
    // The cast yields null for a view that is not a strip view; the entry is still stored, and
    // GetCard then reports it as not found.
    getter->AddCard(card, dynamic_cast<UiAvailableCard*>(&view));
  }
  if (card->unitName == "Ninja") NinjaCard = view.GetGameObject();
  if (card->unitName == "Dog") DogCard = view.GetGameObject();
  return &view;
}

}  // namespace game

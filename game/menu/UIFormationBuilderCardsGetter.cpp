/*
 * Maps each card object to its strip view, so that drag code can refresh the view from the card
 * alone.
 */
#include "game/menu/UIFormationBuilderCardsGetter.h"

#include "engine/core/Log.h"
#include "game/menu/UiAvailableCard.h"

namespace game {

void UIFormationBuilderCardsGetter::AddCard(const UnitCardPtr& unitCard, UiAvailableCard* uiCard) {
  // The key is the object's address, not its name; adding the same card again replaces its view.
  if (unitCard) m_cardDictionary[unitCard.get()] = uiCard;
}

UiAvailableCard* UIFormationBuilderCardsGetter::GetCard(const UnitCardPtr& unitCard) const {
  const auto it = unitCard ? m_cardDictionary.find(unitCard.get()) : m_cardDictionary.end();
  if (it == m_cardDictionary.end() || !it->second) {
    engine::Log::Error("Dictionary doesnt contains card " + (unitCard ? unitCard->unitNameKey : std::string()));
    return nullptr;
  }
  return it->second.Get();
}

}  // namespace game

#pragma once
#include <map>

#include "engine/core/Ref.h"
#include "game/core/LazySingleton.h"
#include "game/core/UnitCard.h"

namespace game {

class UiAvailableCard;

// Finds the strip view of a card, filled as the strip is created.
class UIFormationBuilderCardsGetter : public LazySingleton<UIFormationBuilderCardsGetter> {
 public:
  // A view that is not a strip view is registered as none.
  void AddCard(const UnitCardPtr& unitCard, UiAvailableCard* uiCard);
  // None (logged) for a card without a view.
  UiAvailableCard* GetCard(const UnitCardPtr& unitCard) const;

 private:
  std::map<const UnitCard*, engine::Ref<UiAvailableCard>> m_cardDictionary;
};

}  // namespace game

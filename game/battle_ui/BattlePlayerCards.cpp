#include "game/battle_ui/BattlePlayerCards.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/match/UiFaction.h"
#include "game/battle_ui/CardBarLayout.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/match/Faction.h"
#include "game/deck/DeckComparer.h"

namespace game {

std::vector<UnitCardPtr> BattlePlayerCards::PlayerDeck() {
  if (!DeckComparer::List().empty()) return DeckComparer::List();
  const Faction* player = UiFaction::Get();
  return player ? player->deck : std::vector<UnitCardPtr>{};
}

std::vector<UnitCardPtr> BattlePlayerCards::BarCards(const std::vector<UnitCardPtr>& deck,
                                                     const UnitCardPtr& mineCard) {
  std::vector<UnitCardPtr> cards;
  for (const UnitCardPtr& card : deck) {
    if (!card) continue;  // a saved unit whose card left the game
    if (mineCard && card == mineCard) break;
    cards.push_back(card);
  }
  return cards;
}

int BattlePlayerCards::RowCount() const {
  const engine::GameObject* area = activeArea.Get();
  const CardBarLayout* layout = area ? area->GetComponent<CardBarLayout>() : nullptr;
  return layout ? layout->LastPlan().rows : 0;
}

// The mine card ends the bar; unlike the shared list's in-place extension, the
// chosen deck is never changed here, so it does not grow by a mine every battle.
void BattlePlayerCards::Create() {
  if (m_created) return;
  m_created = true;
  engine::Transform* parent = root ? root.Get() : &GetGameObject().GetTransform();
  engine::GameObject& area = engine::GameObject::Instantiate(cardArea, parent);
  activeArea = area;
  for (const UnitCardPtr& card : BarCards(PlayerDeck(), mineCard)) {
    engine::GameObject& object = engine::GameObject::Instantiate(cardTemplate, &area.GetTransform());
    auto* button = object.GetComponent<UiUnitCardButton>();
    if (!button) {
      engine::Log::Error("The card template has no UiUnitCardButton", &object);
      continue;
    }
    if (dressCard) dressCard(*button, card);
    button->Initialize(card);
    UnitSpawnButtons.emplace_back(button);
  }
}

}  // namespace game

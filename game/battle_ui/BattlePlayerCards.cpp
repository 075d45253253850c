#include "game/battle_ui/BattlePlayerCards.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/match/UiFaction.h"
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

engine::GameObject& BattlePlayerCards::NewRow(engine::Transform& column) {
  engine::GameObject& row = engine::GameObject::Instantiate(horizontal, &column);
  row.GetTransform().SetSiblingIndex(0);  // a column lists top down; later rows stack above
  m_rows.emplace_back(row);
  return row;
}

// The mine card ends the bar; unlike the shared list's in-place extension, the
// chosen deck is never changed here, so it does not grow by a mine every battle.
void BattlePlayerCards::Create() {
  if (m_created) return;
  m_created = true;
  engine::Transform* parent = root ? root.Get() : &GetGameObject().GetTransform();
  engine::GameObject& column = engine::GameObject::Instantiate(vertical, parent);
  activeVertical = column;
  engine::GameObject* row = nullptr;
  int inRow = 0;
  for (const UnitCardPtr& card : BarCards(PlayerDeck(), mineCard)) {
    if (!row || inRow == CardsPerRow) {
      row = &NewRow(column.GetTransform());
      inRow = 0;
    }
    engine::GameObject& object = engine::GameObject::Instantiate(cardTemplate, &row->GetTransform());
    auto* button = object.GetComponent<UiUnitCardButton>();
    if (!button) {
      engine::Log::Error("The card template has no UiUnitCardButton", &object);
      continue;
    }
    if (dressCard) dressCard(*button, card);
    button->Initialize(card);
    UnitSpawnButtons.emplace_back(button);
    ++inRow;
  }
}

}  // namespace game

#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/UnitCard.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UiUnitCardButton;

// The battle's card bar, made from the player's deck: the deck screen's cards
// (DeckComparer) or, when none were chosen, the player faction's deck. One
// button per card up to the mine card, which gets none; the cards in one
// area under `root` whose CardBarLayout puts them in rows, the first lowest.
class BattlePlayerCards : public engine::Component {
 public:
  std::vector<engine::Ref<UiUnitCardButton>> UnitSpawnButtons;
  UnitCardPtr mineCard;
  engine::Template cardTemplate;  // carries a UiUnitCardButton
  engine::Template cardArea;      // carries the CardBarLayout
  engine::Ref<engine::Transform> root;
  engine::Ref<engine::GameObject> activeArea;
  // Optional: dresses a fresh button for its card before it is initialised (its picture).
  std::function<void(UiUnitCardButton&, const UnitCardPtr&)> dressCard;

  // The cards the bar shows, in order: the deck up to the mine card.
  static std::vector<UnitCardPtr> BarCards(const std::vector<UnitCardPtr>& deck, const UnitCardPtr& mineCard);
  // The deck the bar is made from (the chosen list, else the player's).
  static std::vector<UnitCardPtr> PlayerDeck();

  // Builds the bar once; later calls change nothing.
  void Create();
  // As last laid out; none before the first layout.
  int RowCount() const;

 private:
  bool m_created = false;
};

}  // namespace game

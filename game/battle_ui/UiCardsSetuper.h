#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class UiUnitCardButton;

// A fixed set of card buttons bound to the chosen deck: button i gets card i
// of DeckComparer; the buttons beyond the deck are hidden.
class UiCardsSetuper : public engine::Component {
 public:
  std::vector<engine::Ref<UiUnitCardButton>> cards;

  void Start() override { Setup(); }
  void Setup();
};

}  // namespace game

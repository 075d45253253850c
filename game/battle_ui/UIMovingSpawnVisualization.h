#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class UiUnitCardButton;

// The card's summoning widget. A click on its card button is a quick summon:
// the unit appears at a random point of the player's active spawn zone.
class UIMovingSpawnVisualization : public engine::Component {
 public:
  engine::Ref<UiUnitCardButton> cardButton;

  // Refused when the card is blocked or the player cannot pay; no obstacle test.
  void FastSpawn();

  // Binds the card button's click to FastSpawn.
  void Start() override;

 private:
  engine::EventConnection m_clickConnection;
};

}  // namespace game

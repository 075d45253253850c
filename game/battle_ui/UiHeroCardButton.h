#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/UnitCard.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

// The hero's card on the battle bar: a tap pays for the hero and calls it into
// the active spawn zone after its summon duration. One hero at a time: the
// card is dimmed and refuses taps while the hero lives or is on its way.
class UiHeroCardButton : public engine::Component {
 public:
  UnitCardPtr card;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> face;  // dimmed when the card cannot be used
  engine::Color readyColor = engine::Color::White();
  engine::Color dimColor{0.45f, 0.45f, 0.45f, 0.7f};

  // A living hero, one on its way, no gold, or no running battle.
  bool IsBlocked() const;

  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Summon();
  engine::Routine ArriveAfterSummonTime();

  engine::EventConnection m_click;
  bool m_summoning = false;
};

}  // namespace game

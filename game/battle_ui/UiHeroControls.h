#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"
#include "game/core/IGameEventListener.h"
#include "game/core/UnitCard.h"

namespace engine {
class Button;
class OnScreenJoystick;
}  // namespace engine

namespace game {

class HeroBehaviour;

// The player's hands on the hero: while the player's hero lives, an analogue
// stick walks it and a button swings its weapon; each card summon the player
// begins makes the hero pause for the card's summon duration.
class UiHeroControls : public engine::Component, public IGameEventListener<UnitCardPtr> {
 public:
  engine::Ref<engine::OnScreenJoystick> stick;
  engine::Ref<engine::Button> attackButton;
  engine::Ref<engine::GameObject> stickRoot;   // shown while the hero lives
  engine::Ref<engine::GameObject> attackRoot;  // shown while the hero lives

  // The player's hero, or null.
  static HeroBehaviour* PlayerHero();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnEventRaised(const UnitCardPtr& card) override;

 private:
  void ShowControls(bool visible);
  void Swing();

  engine::EventConnection m_attackClicked;
  bool m_registered = false;
  bool m_wasHeld = false;
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/core/IGameEventListener.h"
#include "game/core/UnitCard.h"

namespace engine {
class Button;
class OnScreenJoystick;
}  // namespace engine

namespace game {

class HeroBehaviour;

// The player's hands on the hero: while the player's hero lives, an analogue
// stick (or WASD and the arrow keys) walks it and a button (or Space) swings
// its weapon; each card summon the player begins makes the hero pause for the
// card's summon duration. Each walk, once it ends, and each swing are logged.
class UiHeroControls : public engine::Component, public IGameEventListener<UnitCardPtr> {
 public:
  engine::Ref<engine::OnScreenJoystick> stick;
  engine::Ref<engine::Button> attackButton;
  engine::Ref<engine::GameObject> stickRoot;   // shown while the hero lives
  engine::Ref<engine::GameObject> attackRoot;  // shown while the hero lives

  // The player's hero, or null.
  static HeroBehaviour* PlayerHero();
  // The keys' direction in the stick's terms (up is +y), of length 1 or 0.
  static engine::Vec2 KeyboardStick();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnEventRaised(const UnitCardPtr& card) override;

 private:
  void ShowControls(bool visible);
  void Swing();
  void Steer(HeroBehaviour& hero);
  static engine::Vec3 PositionOf(const HeroBehaviour& hero);

  engine::EventConnection m_attackClicked;
  bool m_registered = false;
  bool m_wasSteered = false;
  engine::Vec3 m_walkFrom;
};

}  // namespace game

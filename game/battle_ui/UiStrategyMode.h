#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The two-part attack / defence toggle of the player's army. The chosen half
// grows into the big square; when its animation ends the matching channel is
// raised and the player's faction gets the order. Every battle starts with the
// switch to defence.
class UiStrategyMode : public engine::Component {
 public:
  float duration = 0.5f;  // seconds of scaled time
  engine::Ref<engine::RectTransform> battle;
  engine::Ref<engine::RectTransform> defence;
  float smallSize = 60.f;
  float bigSize = 100.f;
  float smallPosX = 50.f;
  float bigPosY = 20.f;
  engine::Ref<engine::Text> modeCaption;  // optional: names the mode being switched to

  bool BattleMode() const { return battleMode; }
  // Reverses the direction at once; the new animation continues from where the old one stopped.
  void ChangeMode();

  void Start() override;

 private:
  engine::Routine SwitchTo(bool toBattle);
  void FinishSwitch(bool toBattle);

  bool battleMode = false;
  engine::Ref<engine::Button> button;
  engine::EventConnection m_click;
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace game {

// Hides or reveals the player's miners through the hideMiners and
// revealMiners channels, swapping its two icons. Starts showing the hide icon.
class UiDefenceButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> revealButton;
  engine::Ref<engine::GameObject> hideButton;

  bool HideMode() const { return hideMode; }
  void ChangeMode();

  void Start() override;

 private:
  bool hideMode = false;
  engine::Ref<engine::Button> button;
  engine::EventConnection m_click;
};

}  // namespace game

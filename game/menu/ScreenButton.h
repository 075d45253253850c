#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class ScreenSwapping;

// A bottom-bar button of the menu: shows its page and hides every other one,
// then has the menu's panels refresh. `selectedLook` (optional) marks the
// button of the page on show.
class ScreenButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> screen;    // may be absent
  engine::Ref<ScreenSwapping> swapping;      // the scene's when unset
  engine::Ref<engine::GameObject> selectedLook;
  engine::Event<> ButtonClicked;  // after the switch (the deck screen saves its formation)

  void Start() override;
  void Select();
  void SelectButton();
  void Deselect();
  bool IsSelected() const;

 private:
  ScreenSwapping* Swapping();

  engine::EventConnection m_click;
};

}  // namespace game

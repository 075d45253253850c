#pragma once
#include "engine/core/Vec2.h"

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct MenuFieldParts;
class SelectCardWindow;
class UiPlayerCards;

// The Army page of the main menu (the deck screen over the menu field) and the
// card window, built in code. The page fills the object it is given: the strip
// of cards along its bottom, the formation budget at its top left, back and
// clear at its top right, the bin at its right edge (shown during a drag); the
// middle stays clear so the field shows through.
struct ArmyPage {
  UiPlayerCards* cards = nullptr;
  SelectCardWindow* window = nullptr;
  engine::Button* back = nullptr;
  engine::Button* clear = nullptr;
};

class ArmyPageBuilder {
 public:
  static constexpr engine::Vec2 CardSize{170.f, 230.f};
  static constexpr float StripHeight = 262.f;

  // Builds the page's content under `page`, the card window and the dragged
  // card image in canvases of their own, and wires them to the menu field's
  // setup. Back saves the army and shows `homePage` through its page button.
  static ArmyPage Build(engine::Scene& scene, engine::GameObject& page, engine::GameObject& homePage,
                        const MenuFieldParts& field);
};

}  // namespace game

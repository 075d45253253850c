#pragma once

namespace engine {
class GameObject;
}

namespace game {

class BonusChestSetup;

// The menu's bonus chest: the widget in the home page's chest area (its left
// side, MenuHomePage::ChestArea) and the full-screen opening panel on a canvas
// of its own above the menu.
class BonusChestBuilder {
 public:
  static BonusChestSetup& Build(engine::GameObject& homePage);
};

}  // namespace game

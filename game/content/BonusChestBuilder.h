#pragma once

namespace engine {
class GameObject;
}

namespace game {

class BonusChestSetup;

// The menu's bonus chest: the widget at the left of the home page (inside
// x 40..420, y 150..560 of the 1920 x 1080 reference, from the top left) and
// the full-screen opening panel on a canvas of its own above the menu.
class BonusChestBuilder {
 public:
  static BonusChestSetup& Build(engine::GameObject& homePage);
};

}  // namespace game

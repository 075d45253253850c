#pragma once

namespace engine {
class GameObject;
}

namespace game {

class TopInfoSetup;

// The menu's top bar at the 1920 x 1080 reference, Height tall along the top
// edge: the player panel (level badge, name, XP bar) on the left, gold and
// diamonds on the right.
class MenuTopBar {
 public:
  static constexpr float Height = 110.f;

  static TopInfoSetup& Build(engine::GameObject& canvas);
};

}  // namespace game

#pragma once

namespace engine {
class Engine;
}

namespace game {

// The engine systems every scene of the game may need: input (and with it the
// interface events), tweens, physics, and navigation over the obstacle layers
// 9 and 16. Each host installs them once; installing again changes nothing.
class GameSystems {
 public:
  static void Install(engine::Engine& engine);
};

}  // namespace game

#pragma once

namespace engine {
class Scene;
}

namespace game {

class LevelPickingWindow;

// The level roulette's window on a canvas of its own above the menu: a dimmed
// backdrop, the endless snapping strip of map tiles with its centre mark, and
// the black cover it fades to before the battle loads. Hidden until Play.
class LevelRouletteBuilder {
 public:
  static constexpr int SortingOrder = 40;
  static constexpr float TileWidth = 300.f;
  static constexpr float TileSpacing = 24.f;

  static LevelPickingWindow& Build(engine::Scene& scene);
};

}  // namespace game

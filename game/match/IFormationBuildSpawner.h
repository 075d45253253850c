#pragma once

namespace game {

// What the battle setup asks of the scene's formation spawner, which lives in
// a higher module: spawn both opening formations and set each side's start gold.
class IFormationBuildSpawner {
 public:
  virtual ~IFormationBuildSpawner() = default;
  virtual void InitializeBattleMode() = 0;
};

}  // namespace game

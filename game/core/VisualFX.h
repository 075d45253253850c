#pragma once
#include <string>

namespace game {

// Resource paths of the shared effect templates.
struct VisualFX {
  std::string deathEffect;
  std::string spawnFX;
};

}  // namespace game

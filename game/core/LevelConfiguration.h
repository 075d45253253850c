#pragma once
#include <string>

namespace game {

// One playable battle map of the level roulette.
struct LevelConfiguration {
  std::string icon;       // picture name
  std::string sceneName;  // battle scene to load
};

}  // namespace game

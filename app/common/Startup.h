#pragma once
#include <cstddef>
#include <string>

namespace engine {
class Engine;
}

namespace app {

struct StartupResult {
  bool ok = false;
  std::string firstScene;
  std::size_t parameterCount = 0;
};

// Registers the game's content, builds the start-up scene and steps the engine
// until the first scene has loaded. Prints one line naming the first scene and
// the number of parameters in the table.
StartupResult RunStartup(engine::Engine& engine);

}  // namespace app

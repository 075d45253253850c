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
  std::string contentProblems;  // why start-up was refused; empty when the content is sound
};

// Checks the content, registers the game's, builds the start-up scene and steps
// the engine until the first scene has loaded. Prints one line naming the first
// scene and the number of parameters in the table. Damaged content (or an empty
// table) refuses the start: the problems go to the log and into contentProblems.
StartupResult RunStartup(engine::Engine& engine);

}  // namespace app

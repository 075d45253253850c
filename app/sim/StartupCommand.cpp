#include <vector>

#include "app/common/Startup.h"
#include "app/sim/SimCommand.h"
#include "engine/core/Engine.h"

namespace {

int RunStartupCommand(const std::vector<std::string>& /*args*/) {
  engine::Engine engine;
  return app::RunStartup(engine).ok ? 0 : 1;
}

const sim::SimCommandRegistrar registrar(
    "startup", "(no options): runs the start-up, prints the first scene and the parameter count", &RunStartupCommand);

}  // namespace

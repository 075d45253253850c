/*
 * Adds the "startup" command: constructing the registrar object hands over its name, description
 * and two functions, and running it boots a fresh engine and turns the result into exit code 0 or
 * 1.
 */
#include <CLI/CLI.hpp>

#include "app/common/Startup.h"
#include "app/sim/SimCommand.h"
#include "engine/core/Engine.h"

namespace {

struct StartupOptions {};

void DeclareStartupOptions(CLI::App& /*command*/, StartupOptions& /*options*/) {}

int RunStartupCommand(const StartupOptions& /*options*/) {
  engine::Engine engine;
  return app::RunStartup(engine).ok ? 0 : 1;
}

const sim::SimCommandRegistrar registrar("startup",
                                         "runs the start-up, prints the first scene and the parameter count",
                                         &DeclareStartupOptions, &RunStartupCommand);

}  // namespace

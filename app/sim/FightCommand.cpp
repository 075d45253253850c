/*
 * Plays one seeded fight between two armies and prints its result as a line of JSON. The registrar
 * at the end enters the command during static initialisation; parsing then fills the options, and
 * the run function gets them only when this command was chosen. Failed content or a failed set-up
 * ends in exit code 1, with no JSON printed.
 */
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "app/sim/ContentGate.h"
#include "app/sim/ScratchDataDirectory.h"
#include "app/sim/SimCommand.h"
#include "app/sim/SimOptions.h"
#include "engine/core/Engine.h"
#include "game/content/ArenaFight.h"

namespace {

void DeclareFightOptions(CLI::App& command, game::ArenaFight::Options& options) {
  // Defaults are set before the options are declared, because the helpers copy the current value
  // into the help text.
  options.perSide = 40;
  options.maxSeconds = 180.f;
  sim::AddSeed(command, options.seed);
  sim::AddWholeNumber(command, "--per-side", options.perSide, "units on each side", 1, 100000);
  command.add_option("--kinds", "fighting unit kinds to draw from, K1,K2,... (default: all)")
      ->type_name("K1,K2,...")
      ->each([&options](const std::string& list) {
        for (const std::string& key : sim::SplitList(list)) {
          // Thrown while the command line is parsed, so an unknown kind ends in exit code 2 before
          // any engine exists.
          if (!game::ArenaFight::IsFightingKind(key)) throw CLI::ValidationError("--kinds", "no fighting kind '" + key + "'");
          options.kinds.push_back(key);
        }
      });
  sim::AddSeconds(command, "--max-seconds", options.maxSeconds, "game seconds before the fight is stopped", 0.f,
                  24.f * 3600.f, true);
}

int RunFightCommand(const game::ArenaFight::Options& options) {
  if (!sim::ContentGate::Passes("fight")) return sim::ContentGate::kExitCode;
  // Declared before the engine, so it is destroyed after it: the data folder stays in place for
  // the engine's whole life.
  sim::ScratchDataDirectory scratch;
  engine::Engine engine;
  game::ArenaFight fight(engine, options);
  if (!fight.Setup()) {
    std::fprintf(stderr, "fight: the arena could not be set up (see the log above)\n");
    return 1;
  }
  std::printf("%s\n", fight.Run().ToJson().c_str());
  std::fflush(stdout);
  return 0;
}

const sim::SimCommandRegistrar registrar("fight", "a seeded arena fight of two armies, no kings; one JSON line",
                                         &DeclareFightOptions, &RunFightCommand);

}  // namespace

/*
 * Plays a single battle and prints its result as one line of JSON on standard output. The option
 * declaration fills a BattleRun::Options, and the data folder travels beside it through a shared
 * static string. The run then passes the content gate, prepares the data folder, sets up the
 * battle and plays it. Failures go to standard error with a non-zero exit code.
 */
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/sim/ContentGate.h"
#include "app/sim/ScratchDataDirectory.h"
#include "app/sim/SimCommand.h"
#include "app/sim/SimOptions.h"
#include "engine/core/Engine.h"
#include "game/content/BattleMaps.h"
#include "game/content/BattleRun.h"

namespace {

// --data-dir, read by the run once parsed.
std::string& DataDir() {
  // Built on the first call, so it is ready no matter when the options are declared.
  static std::string folder;
  return folder;
}

std::vector<std::string> MapNames() {
  std::vector<std::string> names;
  for (const auto& layout : game::BattleMaps::Layouts()) names.push_back(layout.sceneName);
  return names;
}

void DeclareBattleOptions(CLI::App& command, game::BattleRun::Options& options) {
  // Set before the option is added, because capture_default_str copies the current value into the
  // help text. The list of layouts must not be empty.
  options.map = game::BattleMaps::Layouts().front().sceneName;
  sim::AddSeed(command, options.seed);
  command.add_option("--map", options.map, "battle map scene")
      ->check(CLI::IsMember(MapNames()))
      ->capture_default_str();
  sim::AddCardList(command, "--player-deck", options.playerDeck, "the player's deck (default: the formation's cards)");
  sim::AddSeconds(command, "--max-seconds", options.maxSeconds, "game seconds before a draw is called", 0.f,
                  24.f * 3600.f, true);
  sim::AddMirrorFlags(command, options.mirror, options.sameDraws, options.swapDraws);
  sim::AddOnOff(command, "--autopilot-economy", options.autopilotEconomy,
                "the autopilot builds mines and summons miners when its deck holds them");
  sim::AddFormation(command, "--formation", options.formation,
                    "the player's formation, laid out as the deck screen places units (default: the saved one)");
  sim::AddDataDir(command, DataDir());
  sim::AddWholeNumber(command, "--speed", options.speed, "game speed 1, 2 or 3 (each frame that many times longer)", 1,
                      3);
}

int RunBattleCommand(const game::BattleRun::Options& options) {
  if (!sim::ContentGate::Passes("battle")) return sim::ContentGate::kExitCode;
  // Constructed before the engine and so destroyed after it and the battle: the data folder's
  // object outlives both of them.
  sim::ScratchDataDirectory data(DataDir());
  engine::Engine engine;
  game::BattleRun battle(engine, options);
  if (!battle.Setup()) {
    std::fprintf(stderr, "battle: the battle could not be set up (see the log above)\n");
    return 1;
  }
  // This line goes to standard output, where the battles command reads the last line as the
  // result.
  std::printf("%s\n", battle.Run().ToJson().c_str());
  std::fflush(stdout);
  return 0;
}

const sim::SimCommandRegistrar registrar("battle", "one battle, the autopilot against the bot, one JSON line",
                                         &DeclareBattleOptions, &RunBattleCommand);

}  // namespace

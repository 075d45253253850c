// One battle with the player's hero steered by a script of timed stick and
// attack orders; the autopilot plays the rest of the player's side.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/ContentGate.h"
#include "app/sim/HeroScript.h"
#include "app/sim/ScratchDataDirectory.h"
#include "app/sim/SimCommand.h"
#include "app/sim/SimOptions.h"
#include "engine/core/Engine.h"
#include "game/content/BattleMaps.h"
#include "game/content/BattleRun.h"

namespace {

// Holds the battle's own options beside the script's path; the script's text becomes hero orders
// only when the command runs.
struct HeroArgs {
  game::BattleRun::Options battle;
  std::string script;
};

// Collects the scene names that `--map` accepts, in layout order, so the check follows the layouts
// without a second list.
std::vector<std::string> MapNames() {
  std::vector<std::string> names;
  for (const auto& layout : game::BattleMaps::Layouts()) names.push_back(layout.sceneName);
  return names;
}

void DeclareHeroOptions(CLI::App& command, HeroArgs& args) {
  // The first layout is the default map, so the list of layouts must not be empty.
  args.battle.map = game::BattleMaps::Layouts().front().sceneName;
  args.battle.maxSeconds = 120.f;
  sim::AddSeed(command, args.battle.seed);
  command.add_option("--script", args.script, "text file of timed orders: 'T stick X Y' or 'T attack' a line")
      ->required();
  // capture_default_str reads the map as it stands now, so the default has to be assigned above
  // this line.
  command.add_option("--map", args.battle.map, "battle map scene")->check(CLI::IsMember(MapNames()))->capture_default_str();
  sim::AddSeconds(command, "--max-seconds", args.battle.maxSeconds, "game seconds before a draw is called", 0.f,
                  24.f * 3600.f, true);
  sim::AddCardList(command, "--player-deck", args.battle.playerDeck, "the player's deck (default: the map's own)");
}

int RunHeroCommand(const HeroArgs& args) {
  if (!sim::ContentGate::Passes("hero")) return sim::ContentGate::kExitCode;
  // The script is read and parsed before the scratch folder and the engine are made, so a bad one
  // costs nothing to reject. It returns 2, as a bad command line does, while a battle that cannot
  // be set up returns 1.
  std::ifstream file(args.script);
  if (!file) {
    std::fprintf(stderr, "stickcrowns-sim hero: --script: cannot read '%s'\n", args.script.c_str());
    return 2;
  }
  std::stringstream text;
  text << file.rdbuf();
  // The parsed arguments are const, so the script's orders go into a copy of the battle options.
  game::BattleRun::Options options = args.battle;
  std::string error;
  if (!sim::ParseHeroScript(text.str(), options.heroScript, error)) {
    std::fprintf(stderr, "stickcrowns-sim hero: --script %s: %s\n", args.script.c_str(), error.c_str());
    return 2;
  }
  options.playerHero = true;
  // The order of these three matters: they are destroyed in reverse, so the battle goes before the
  // engine it refers to, and the data folder goes last.
  sim::ScratchDataDirectory scratch;
  engine::Engine engine;
  game::BattleRun battle(engine, options);
  if (!battle.Setup()) {
    std::fprintf(stderr, "hero: the battle could not be set up (see the log above)\n");
    return 1;
  }
  std::printf("%s\n", battle.Run().ToJson().c_str());
  std::fflush(stdout);
  return 0;
}

const sim::SimCommandRegistrar registrar("hero", "one battle with the player's hero steered by a script; one JSON line",
                                         &DeclareHeroOptions, &RunHeroCommand);

}  // namespace

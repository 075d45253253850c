#include <cstdio>
#include <string>
#include <vector>

#include "app/sim/ScratchDataDirectory.h"
#include "app/sim/SimCommand.h"
#include "engine/core/Engine.h"
#include "game/content/BattleMaps.h"
#include "game/content/BattleRun.h"

namespace {

bool ParseOptions(const std::vector<std::string>& args, game::BattleRun::Options& options) {
  double seed = 1, maxSeconds = 600;
  if (!sim::ParseNumber(sim::ArgValue(args, "--seed", "1"), "battle", "--seed", seed)) return false;
  if (!sim::ParseNumber(sim::ArgValue(args, "--max-seconds", "600"), "battle", "--max-seconds", maxSeconds)) {
    return false;
  }
  if (seed < 0 || maxSeconds <= 0) {
    std::fprintf(stderr, "battle: --seed >= 0, --max-seconds > 0\n");
    return false;
  }
  options.seed = static_cast<std::uint64_t>(seed);
  options.maxSeconds = static_cast<float>(maxSeconds);
  options.map = sim::ArgValue(args, "--map", game::BattleMaps::Layouts().front().sceneName);
  if (!game::BattleMaps::IsBattleMap(options.map)) {
    std::string known;
    for (const auto& layout : game::BattleMaps::Layouts()) known += (known.empty() ? "" : ", ") + layout.sceneName;
    std::fprintf(stderr, "battle: no battle map '%s' (known: %s)\n", options.map.c_str(), known.c_str());
    return false;
  }
  options.playerDeck = sim::SplitList(sim::ArgValue(args, "--player-deck"));
  options.mirror = sim::HasFlag(args, "--mirror");
  return true;
}

int RunBattleCommand(const std::vector<std::string>& args) {
  game::BattleRun::Options options;
  if (!ParseOptions(args, options)) return 2;
  sim::ScratchDataDirectory scratch;
  engine::Engine engine;
  game::BattleRun battle(engine, options);
  if (!battle.Setup()) {
    std::fprintf(stderr, "battle: the battle could not be set up\n");
    return 1;
  }
  std::printf("%s\n", battle.Run().ToJson().c_str());
  std::fflush(stdout);
  return 0;
}

const sim::SimCommandRegistrar registrar(
    "battle",
    "--seed S --map NAME [--player-deck K1,K2,...] [--max-seconds T] [--mirror]: one battle, the autopilot "
    "against the bot, one JSON line",
    &RunBattleCommand);

}  // namespace

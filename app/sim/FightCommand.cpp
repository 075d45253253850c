#include <cstdio>
#include <string>
#include <vector>

#include "app/sim/ScratchDataDirectory.h"
#include "app/sim/SimCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/content/ArenaFight.h"

namespace {

bool ParseOptions(const std::vector<std::string>& args, game::ArenaFight::Options& options) {
  double seed = 1, perSide = 40, maxSeconds = 180;
  if (!sim::ParseNumber(sim::ArgValue(args, "--seed", "1"), "fight", "--seed", seed)) return false;
  if (!sim::ParseNumber(sim::ArgValue(args, "--per-side", "40"), "fight", "--per-side", perSide)) return false;
  if (!sim::ParseNumber(sim::ArgValue(args, "--max-seconds", "180"), "fight", "--max-seconds", maxSeconds)) return false;
  if (seed < 0 || perSide < 1 || perSide > 100000 || maxSeconds <= 0) {
    std::fprintf(stderr, "fight: --seed >= 0, 1 <= --per-side <= 100000, --max-seconds > 0\n");
    return false;
  }
  options.seed = static_cast<std::uint64_t>(seed);
  options.perSide = static_cast<int>(perSide);
  options.maxSeconds = static_cast<float>(maxSeconds);
  options.kinds = sim::SplitList(sim::ArgValue(args, "--kinds"));
  for (const std::string& key : options.kinds) {
    if (!game::ArenaFight::IsFightingKind(key)) {
      std::fprintf(stderr, "fight: unknown fighting kind '%s'\n", key.c_str());
      return false;
    }
  }
  return true;
}

int RunFightCommand(const std::vector<std::string>& args) {
  game::ArenaFight::Options options;
  if (!ParseOptions(args, options)) return 2;
  sim::ScratchDataDirectory scratch;
  engine::Engine engine;
  game::ArenaFight fight(engine, options);
  if (!fight.Setup()) {
    std::fprintf(stderr, "fight: the arena could not be set up\n");
    return 1;
  }
  const game::ArenaFight::Result result = fight.Run();
  std::printf("%s\n", result.ToJson().c_str());
  std::fflush(stdout);
  return 0;
}

const sim::SimCommandRegistrar registrar(
    "fight", "--seed S --per-side N [--kinds K1,K2,...] [--max-seconds T]: a seeded arena fight, one JSON line",
    &RunFightCommand);

}  // namespace

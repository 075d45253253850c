#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "app/sim/SimCommand.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/content/ArenaFight.h"

namespace {

// The fight must not touch the player's saved data: everything it might write
// goes to a folder of its own, removed at the end.
class ScratchDataDirectory {
 public:
  ScratchDataDirectory()
      : m_path(std::filesystem::temp_directory_path() / ("stickcrowns-fight-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_path);
    engine::DataDirectory::Override(m_path);
  }
  ~ScratchDataDirectory() {
    engine::DataDirectory::ClearOverride();
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  ScratchDataDirectory(const ScratchDataDirectory&) = delete;
  ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

 private:
  std::filesystem::path m_path;
};

std::vector<std::string> SplitKinds(const std::string& list) {
  std::vector<std::string> kinds;
  std::stringstream stream(list);
  std::string key;
  while (std::getline(stream, key, ',')) {
    if (!key.empty()) kinds.push_back(key);
  }
  return kinds;
}

bool ParseNumber(const std::string& text, const char* name, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(text, &used);
    if (used == text.size()) return true;
  } catch (const std::exception&) {
  }
  std::fprintf(stderr, "fight: %s must be a number, got '%s'\n", name, text.c_str());
  return false;
}

bool ParseOptions(const std::vector<std::string>& args, game::ArenaFight::Options& options) {
  double seed = 1, perSide = 40, maxSeconds = 180;
  if (!ParseNumber(sim::ArgValue(args, "--seed", "1"), "--seed", seed)) return false;
  if (!ParseNumber(sim::ArgValue(args, "--per-side", "40"), "--per-side", perSide)) return false;
  if (!ParseNumber(sim::ArgValue(args, "--max-seconds", "180"), "--max-seconds", maxSeconds)) return false;
  if (seed < 0 || perSide < 1 || perSide > 100000 || maxSeconds <= 0) {
    std::fprintf(stderr, "fight: --seed >= 0, 1 <= --per-side <= 100000, --max-seconds > 0\n");
    return false;
  }
  options.seed = static_cast<std::uint64_t>(seed);
  options.perSide = static_cast<int>(perSide);
  options.maxSeconds = static_cast<float>(maxSeconds);
  options.kinds = SplitKinds(sim::ArgValue(args, "--kinds"));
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
  ScratchDataDirectory scratch;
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

// stickcrowns-sim career: a simulated player's whole career in one process,
// from a fresh profile, one JSON line per battle and a summary line.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "app/sim/ScratchDataDirectory.h"
#include "app/sim/SimCommand.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/content/PlayerCareer.h"

namespace {

struct CareerPlan {
  int battles = 0;
  std::uint64_t seed = 1;
  std::string dataDir;  // empty: a scratch folder
};

bool KnownOptionsOnly(const std::vector<std::string>& args) {
  static const std::set<std::string> valued = {"--battles", "--seed", "--data-dir"};
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (valued.count(args[i]) && i + 1 < args.size()) {
      ++i;
      continue;
    }
    std::fprintf(stderr, "career: unknown option or missing value '%s'\n", args[i].c_str());
    return false;
  }
  return true;
}

bool ParseCareerPlan(const std::vector<std::string>& args, CareerPlan& plan) {
  if (!KnownOptionsOnly(args)) return false;
  double battles = 0, seed = 1;
  if (!sim::ParseNumber(sim::ArgValue(args, "--battles", ""), "career", "--battles", battles)) return false;
  if (!sim::ParseNumber(sim::ArgValue(args, "--seed", "1"), "career", "--seed", seed)) return false;
  if (battles < 1 || battles > 1e6 || battles != static_cast<int>(battles) || seed < 0 ||
      seed != static_cast<double>(static_cast<std::uint64_t>(seed))) {
    std::fprintf(stderr, "career: --battles a whole number in 1..1000000, --seed a whole number >= 0\n");
    return false;
  }
  plan.battles = static_cast<int>(battles);
  plan.seed = static_cast<std::uint64_t>(seed);
  plan.dataDir = sim::ArgValue(args, "--data-dir", "");
  return true;
}

// A career starts from nothing: a folder that already holds a profile is refused, never overwritten.
bool UseDataDir(const std::string& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error || !std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "career: cannot use '%s' as the data folder\n", dir.c_str());
    return false;
  }
  engine::DataDirectory::Override(dir);
  if (std::filesystem::exists(engine::PreferenceStore::DefaultPath())) {
    std::fprintf(stderr, "career: '%s' already holds a profile; give an empty folder\n", dir.c_str());
    engine::DataDirectory::ClearOverride();
    return false;
  }
  return true;
}

int RunCareer(const CareerPlan& plan) {
  engine::Engine engine;
  game::PlayerCareer career(engine, plan.seed);
  career.StartFresh();
  int wins = 0;
  std::optional<game::PlayerCareer::Profile> last;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < plan.battles; ++i) {
    game::PlayerCareer::Battle battle;
    if (!career.PlayBattle(i, battle)) {
      std::fprintf(stderr, "career: battle %d could not be set up\n", i);
      return 1;
    }
    if (battle.winner == 0) ++wins;
    last = battle.after;
    std::printf("%s\n", battle.ToJson().c_str());
    std::fflush(stdout);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("{\"battles\":%d,\"wins\":%d,\"final\":%s,\"cards_unlocked\":%d,\"battles_per_second\":%.2f}\n",
              plan.battles, wins, last->ToJson().c_str(), career.CardsUnlocked(),
              seconds > 0.0 ? plan.battles / seconds : 0.0);
  std::fflush(stdout);
  return 0;
}

// The lines on stdout are the career's data; the log goes beside them.
void LogToStderr() {
  if (!spdlog::get("career")) spdlog::set_default_logger(spdlog::stderr_color_st("career"));
}

int RunCareerCommand(const std::vector<std::string>& args) {
  CareerPlan plan;
  if (!ParseCareerPlan(args, plan)) return 2;
  LogToStderr();
  if (plan.dataDir.empty()) {
    sim::ScratchDataDirectory scratch;
    return RunCareer(plan);
  }
  if (!UseDataDir(plan.dataDir)) return 2;
  const int status = RunCareer(plan);
  engine::PreferenceStore::CloseShared();
  engine::DataDirectory::ClearOverride();
  return status;
}

const sim::SimCommandRegistrar registrar(
    "career",
    "--battles N [--seed S] [--data-dir DIR]: a player's career from a fresh profile in DIR (a scratch folder when "
    "absent): N battles with seeds S, S+1, ..., the rewards, chests and upgrades between them; one JSON line each, "
    "then a summary line",
    &RunCareerCommand);

}  // namespace

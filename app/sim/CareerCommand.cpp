// stickcrowns-sim career: a simulated player's whole career in one process,
// from a fresh profile, one JSON line per battle and a summary line.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/sim/ContentGate.h"
#include "app/sim/ScratchDataDirectory.h"
#include "app/sim/SimCommand.h"
#include "app/sim/SimOptions.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/content/PlayerCareer.h"

namespace {

// The required --battles option replaces the 0 with at least 1; the seed check and the summary
// both depend on that.
struct CareerPlan {
  int battles = 0;
  std::uint64_t seed = 1;
  std::string dataDir;  // empty: a scratch folder
};

void DeclareCareerOptions(CLI::App& command, CareerPlan& plan) {
  sim::AddWholeNumber(command, "--battles", plan.battles, "battles to play", 1, 1000000)->required();
  sim::AddSeed(command, plan.seed);
  command.add_option("--data-dir", plan.dataDir, "an empty folder for the profile (default: a scratch folder)");
}

// A career starts from nothing: a folder that already holds a profile is refused, never overwritten.
bool UseDataDir(const std::string& dir) {
  // With an error code the filesystem reports failure here instead of throwing, so the user gets a
  // plain message.
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error || !std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "career: cannot use '%s' as the data folder\n", dir.c_str());
    return false;
  }
  // Must come before DefaultPath is asked for, so the test below looks for a profile in the chosen
  // folder. A refusal takes the override back.
  engine::DataDirectory::Override(dir);
  if (std::filesystem::exists(engine::PreferenceStore::DefaultPath())) {
    std::fprintf(stderr, "career: '%s' already holds a profile; give an empty folder\n", dir.c_str());
    engine::DataDirectory::ClearOverride();
    return false;
  }
  return true;
}

// Plays the battles one after another on the same career, so each starts from the profile the
// previous one left. A battle that cannot be set up ends the run with code 1 and no summary line;
// the lines already printed stand.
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
    // Flushed per battle, so a reader sees each result at once and a later crash does not lose it.
    std::fflush(stdout);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // last is set by now because at least one battle was played; with none, it would be empty here.
  std::printf("{\"battles\":%d,\"wins\":%d,\"final\":%s,\"cards_unlocked\":%d,\"battles_per_second\":%.2f}\n",
              plan.battles, wins, last->ToJson().c_str(), career.CardsUnlocked(),
              seconds > 0.0 ? plan.battles / seconds : 0.0);
  std::fflush(stdout);
  return 0;
}

int RunCareerCommand(const CareerPlan& plan) {
  // The last seed is seed + battles - 1. Comparing against the maximum less battles - 1 avoids the
  // overflow: for 10 battles, the largest allowed seed is 9 below the maximum.
  if (plan.seed > std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(plan.battles - 1)) {
    std::fprintf(stderr, "career: --seed %llu with --battles %d runs past the largest seed\n",
                 static_cast<unsigned long long>(plan.seed), plan.battles);
    return 2;
  }
  if (!sim::ContentGate::Passes("career")) return sim::ContentGate::kExitCode;
  if (plan.dataDir.empty()) {
    // Lives until RunCareer has returned, so the scratch folder's object outlasts the engine and
    // the career.
    sim::ScratchDataDirectory scratch;
    return RunCareer(plan);
  }
  if (!UseDataDir(plan.dataDir)) return 2;
  // The status is held back so that the shared store is closed after the engine is gone and while
  // the override still stands.
  const int status = RunCareer(plan);
  engine::PreferenceStore::CloseShared();
  engine::DataDirectory::ClearOverride();
  return status;
}

const sim::SimCommandRegistrar registrar(
    "career",
    "a player's career from a fresh profile: battles with seeds S, S+1, ..., the rewards, chests, upgrades and "
    "formation between them; one JSON line each, then a summary line",
    &DeclareCareerOptions, &RunCareerCommand);

}  // namespace

// Many seeded battles, each in a child process of its own (no threads: the
// game is single-threaded by design, and a crash stays in its battle).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <poll.h>

#include "app/sim/ChildErrorLog.h"
#include "app/sim/ChildProcess.h"
#include "app/sim/ContentGate.h"
#include "app/sim/SimCommand.h"
#include "app/sim/SimOptions.h"
#include "game/core/SettingsLoader.h"

namespace {

using nlohmann::json;

// One run's settings. The default count of 0 is not playable; the required --count option replaces
// it with at least 1, and SeedsFit relies on that when it subtracts 1.
struct Plan {
  int count = 0;
  std::uint64_t firstSeed = 1;
  int jobs = 1;
  bool mirror = false;
  bool sameDraws = false;
  bool swapDraws = false;
  bool autopilotEconomy = true;
  float maxSeconds = 600.f;
  std::vector<std::string> playerDeck;
  std::vector<std::pair<std::string, int>> formation;
  std::string dataDir;
  int speed = 1;
};

// A default Outcome stands for a failed battle: ok turns true only after the result line has been
// parsed. An empty winner in a good outcome is counted as a draw.
struct Outcome {
  bool ok = false;
  std::string line;
  std::optional<int> winner;
  double gameSeconds = 0.0;
  double realSeconds = 0.0;
  int errors = 0;  // lines the battle logged as errors
  std::vector<std::string> firstErrors;
};

// Reads the maps from the settings, leaving out levels without a scene name. A scene listed twice
// stays twice and so gets two turns in the rotation.
std::vector<std::string> BattleMaps() {
  std::vector<std::string> maps;
  for (const game::LevelConfiguration& level : game::SettingsLoader::GetSettings().BattleLevels) {
    if (!level.sceneName.empty()) maps.push_back(level.sceneName);
  }
  return maps;
}

// There is no --map option here, since BattleArgs picks the map from the battle's index.
void DeclarePlanOptions(CLI::App& command, Plan& plan) {
  sim::AddWholeNumber(command, "--count", plan.count, "battles to play", 1, 1000000)->required();
  sim::AddSeed(command, plan.firstSeed)->description("seed of the first battle; the next ones count up from it");
  sim::AddWholeNumber(command, "--jobs", plan.jobs, "battles played at the same time", 1, 256);
  sim::AddMirrorFlags(command, plan.mirror, plan.sameDraws, plan.swapDraws);
  sim::AddOnOff(command, "--autopilot-economy", plan.autopilotEconomy,
                "the autopilot (side 0) builds mines and summons miners when its deck holds them");
  sim::AddSeconds(command, "--max-seconds", plan.maxSeconds, "game seconds before a draw is called", 0.f,
                  24.f * 3600.f, true);
  sim::AddCardList(command, "--player-deck", plan.playerDeck, "the player's deck (default: the formation's cards)");
  sim::AddFormation(command, "--formation", plan.formation,
                    "the player's formation, laid out as the deck screen places units (default: the saved one)");
  sim::AddDataDir(command, plan.dataDir);
  sim::AddWholeNumber(command, "--speed", plan.speed, "game speed 1, 2 or 3 of every battle", 1, 3);
}

// What every battle gets besides its seed and map, written as the battle command reads it back.
std::vector<std::string> PassedOn(const Plan& plan) {
  // The "{}" format writes the shortest text that reads back as the same float, so 600.f is passed
  // as "600" and a fraction loses nothing on the way to the child.
  std::vector<std::string> args = {"--max-seconds", fmt::format("{}", plan.maxSeconds)};
  if (plan.mirror) args.push_back("--mirror");
  if (plan.sameDraws) args.push_back("--same-draws");
  if (plan.swapDraws) args.push_back("--swap-draws");
  if (plan.speed != 1) args.insert(args.end(), {"--speed", std::to_string(plan.speed)});
  args.push_back("--autopilot-economy");
  args.push_back(plan.autopilotEconomy ? "on" : "off");
  if (!plan.playerDeck.empty()) {
    args.push_back("--player-deck");
    args.push_back(fmt::format("{}", fmt::join(plan.playerDeck, ",")));
  }
  if (!plan.formation.empty()) {
    std::vector<std::string> entries;
    // Joined as key:count pairs with commas, so the pairs (a, 2) and (b, 1) become "a:2,b:1".
    for (const auto& [key, count] : plan.formation) entries.push_back(fmt::format("{}:{}", key, count));
    args.push_back("--formation");
    args.push_back(fmt::format("{}", fmt::join(entries, ",")));
  }
  if (!plan.dataDir.empty()) {
    args.push_back("--data-dir");
    args.push_back(plan.dataDir);
  }
  return args;
}

// The last seed is firstSeed + count - 1 and must not wrap round to 0. The test subtracts from the
// maximum, so it cannot overflow itself: with firstSeed two below the maximum, room is 2, so a
// count of 3 fits and 4 does not.
bool SeedsFit(const Plan& plan) {
  const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - plan.firstSeed;
  return static_cast<std::uint64_t>(plan.count - 1) <= room;
}

// Turns a child's whole output into an Outcome. A non-zero exit, a last line that is not an
// object, or broken JSON returns early with ok still false, and the battle is counted as failed.
Outcome ReadOutcome(const std::string& output, int exitStatus) {
  Outcome outcome;
  std::string text = output;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // The battle's line is the last one; it holds objects of its own, so look for its start, not the last brace.
  const std::size_t lineStart = text.rfind('\n');
  std::string line = lineStart == std::string::npos ? text : text.substr(lineStart + 1);
  if (exitStatus != 0 || line.empty() || line.front() != '{') return outcome;
  // The false turns parse exceptions off; bad text comes back as a discarded value instead.
  const json parsed = json::parse(line, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return outcome;
  outcome.line = line;
  // The default is a null value, so a missing winner and a null one both leave the optional empty.
  if (parsed.value("winner", json()).is_number_integer()) outcome.winner = parsed["winner"].get<int>();
  outcome.gameSeconds = parsed.value("game_seconds", 0.0);
  outcome.realSeconds = parsed.value("real_seconds", 0.0);
  outcome.ok = true;
  return outcome;
}

// Takes a copy because sorting reorders it. An even count averages the two middle values: 1, 2, 3,
// 4 gives 2.5, while 1, 2, 3 gives 2. An empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Keeps a child together with its battle index and error log, so that moving one between lists
// keeps all three matched.
struct Running {
  int index;
  sim::ChildProcess process;
  sim::ChildErrorLog errors;
};

// The child's line with its logged errors added: {..., "errors":n}.
std::string WithErrors(const std::string& line, int errors) {
  // The last brace closes the outer object, even when the line holds nested ones: {"winner":0}
  // with 2 errors becomes {"winner":0,"errors":2}.
  const std::size_t close = line.rfind('}');
  if (close == std::string::npos) return line;
  return line.substr(0, close) + fmt::format(",\"errors\":{}", errors) + line.substr(close);
}

// Plays the planned battles with at most m_plan.jobs children alive at once. An index moves from
// m_next into m_running, then into m_done when its child ends, and leaves when m_printed reaches
// it. Every index must reach m_done, failed starts included, because printing stops at the first
// gap.
class BattleFarm {
 public:
  // m_plan is declared before m_passOn and so is initialized first; PassedOn must read the member,
  // as the parameter has been moved from by then.
  BattleFarm(Plan plan, std::vector<std::string> maps)
      : m_plan(std::move(plan)), m_passOn(PassedOn(m_plan)), m_maps(std::move(maps)) {}

  int Run() {
    while (m_next < m_plan.count || !m_running.empty()) {
      while (m_next < m_plan.count && static_cast<int>(m_running.size()) < m_plan.jobs) StartNext();
      // Nothing is running only when every remaining start failed. Polling an empty list without a
      // timeout would then block forever.
      if (m_running.empty()) break;
      PumpOutputs();
      PrintFinishedInOrder();
    }
    // Prints what the break above left behind, such as a final series of failed starts.
    PrintFinishedInOrder();
    PrintSummary();
    return m_failed == 0 ? 0 : 1;
  }

 private:
  std::vector<std::string> BattleArgs(int index) const {
    // Maps take turns by index: with 3 maps, battle 4 plays map 4 % 3 = 1. The list must not be
    // empty, which RunBattlesCommand checks beforehand.
    std::vector<std::string> args = {"battle", "--seed", std::to_string(SeedOf(index)), "--map",
                                      m_maps[static_cast<std::size_t>(index) % m_maps.size()]};
    args.insert(args.end(), m_passOn.begin(), m_passOn.end());
    return args;
  }

  std::uint64_t SeedOf(int index) const { return m_plan.firstSeed + static_cast<std::uint64_t>(index); }

  void StartNext() {
    const int index = m_next++;
    Running run{index, sim::ChildProcess(), sim::ChildErrorLog()};
    if (!run.process.Start(BattleArgs(index))) {
      // Recorded as a failure so the battles after it can still be printed.
      m_done[index] = Outcome{};
      return;
    }
    m_running.push_back(std::move(run));
  }

  // Waits until at least one child has output or closes a pipe, then reads once from each pipe
  // that is ready. Child i owns entries 2i and 2i + 1 of fds, so m_running must keep its order
  // until the loop is over.
  void PumpOutputs() {
    std::vector<pollfd> fds;
    for (const Running& r : m_running) {
      fds.push_back({r.process.OutputFd(), POLLIN, 0});
      fds.push_back({r.process.ErrorFd(), POLLIN, 0});  // a closed pipe (-1) is skipped by poll
    }
    // After an interrupted wait nothing has been read, and Run simply calls again.
    if (::poll(fds.data(), fds.size(), -1) < 0) return;
    std::vector<Running> stillRunning;
    std::string chunk;
    for (std::size_t i = 0; i < m_running.size(); ++i) {
      Running& r = m_running[i];
      const short outEvents = fds[2 * i].revents, errEvents = fds[2 * i + 1].revents;
      // A hang-up has to be read too: the read that finds the end of the stream is what closes the
      // descriptor. Skipping it would make poll return at once, again and again.
      if (outEvents & (POLLIN | POLLHUP | POLLERR)) r.process.ReadAvailable();
      if (errEvents & (POLLIN | POLLHUP | POLLERR)) {
        if (r.process.ReadErrors(chunk)) {
          r.errors.Feed(chunk);
        } else {
          // The stream has ended, so a last line without a line break is handed over now.
          r.errors.Finish();
        }
      }
      // Both pipes must be at their end first; otherwise late output or errors would be missing
      // from the outcome.
      if (r.process.OutputFd() < 0 && r.process.ErrorFd() < 0) {
        Finish(r);
      } else {
        stillRunning.push_back(std::move(r));
      }
    }
    // Finished children were not moved across, so this assignment drops them and frees their
    // places for StartNext.
    m_running.assign(std::make_move_iterator(stillRunning.begin()), std::make_move_iterator(stillRunning.end()));
  }

  // Collects the exit status, then combines the child's output and error log into the outcome for
  // its index.
  void Finish(Running& r) {
    const int status = r.process.Wait();
    Outcome outcome = ReadOutcome(r.process.Output(), status);
    outcome.errors = r.errors.Errors();
    outcome.firstErrors = r.errors.FirstErrors();
    if (outcome.ok) outcome.line = WithErrors(outcome.line, outcome.errors);
    m_done[r.index] = std::move(outcome);
  }

  // Lines come out in seed order whatever order the jobs end in, so two runs print the same.
  void PrintFinishedInOrder() {
    while (true) {
      // m_printed is the next index due. If battle 2 ends before 0 and 1, it waits in m_done until
      // both have been printed.
      auto it = m_done.find(m_printed);
      if (it == m_done.end()) return;
      const Outcome& o = it->second;
      ReportErrors(o, SeedOf(m_printed));
      if (o.ok) {
        std::printf("%s\n", o.line.c_str());
        // No winner is a draw. A winner other than 0 or 1 is added to neither the wins nor the
        // draws.
        if (!o.winner) ++m_draws;
        else if (*o.winner == 0 || *o.winner == 1) ++m_wins[*o.winner];
        m_gameSeconds.push_back(o.gameSeconds);
        m_totalGame += o.gameSeconds;
        m_totalReal += o.realSeconds;
      } else {
        ++m_failed;
        std::fprintf(stderr, "battles: battle with seed %s failed\n", std::to_string(SeedOf(m_printed)).c_str());
      }
      std::fflush(stdout);
      m_done.erase(it);
      ++m_printed;
    }
  }

  // The first errors of a battle that logged some, so a run over damaged content shows what went wrong.
  void ReportErrors(const Outcome& o, std::uint64_t seed) {
    m_errors += o.errors;
    const std::string seedText = std::to_string(seed);
    for (const std::string& line : o.firstErrors) std::fprintf(stderr, "battle seed %s: %s\n", seedText.c_str(), line.c_str());
    // Only the first 3 lines are kept, so a battle with 5 errors shows those and then "and 2 more
    // errors".
    if (o.errors > static_cast<int>(o.firstErrors.size())) {
      std::fprintf(stderr, "battle seed %s: ... and %d more errors\n", seedText.c_str(),
                   o.errors - static_cast<int>(o.firstErrors.size()));
    }
  }

  // The battle count leaves out failures, which get a line of their own. The speedup divides
  // summed game time by the summed real time each battle reported, so running more jobs in
  // parallel does not multiply it.
  void PrintSummary() const {
    const double speedup = m_totalReal > 0.0 ? m_totalGame / m_totalReal : 0.0;
    std::printf(
        "{\"battles\":%d,\"wins\":[%d,%d],\"draws\":%d,\"median_game_seconds\":%.2f,\"speedup\":%.1f,\"errors\":%d}\n",
        m_plan.count - m_failed, m_wins[0], m_wins[1], m_draws, Median(m_gameSeconds), speedup, m_errors);
    if (m_failed) std::printf("{\"failed\":%d}\n", m_failed);
    std::fflush(stdout);
  }

  Plan m_plan;
  std::vector<std::string> m_passOn;
  std::vector<std::string> m_maps;
  std::vector<Running> m_running;
  std::map<int, Outcome> m_done;
  int m_next = 0;
  int m_printed = 0;
  // Indexed by the winning side; side 0 is the autopilot.
  int m_wins[2] = {0, 0};
  int m_draws = 0;
  int m_failed = 0;
  int m_errors = 0;
  std::vector<double> m_gameSeconds;
  double m_totalGame = 0.0;
  double m_totalReal = 0.0;
};

// Refuses a seed range that would wrap with exit code 2, before any content is read. The content
// gate comes ahead of BattleMaps, so the settings are checked before maps are taken from them.
int RunBattlesCommand(const Plan& plan) {
  if (!SeedsFit(plan)) {
    std::fprintf(stderr, "battles: --seed %s with --count %d runs past the largest seed, %s\n",
                 std::to_string(plan.firstSeed).c_str(), plan.count,
                 std::to_string(std::numeric_limits<std::uint64_t>::max()).c_str());
    return 2;
  }
  if (!sim::ContentGate::Passes("battles")) return sim::ContentGate::kExitCode;
  std::vector<std::string> maps = BattleMaps();
  if (maps.empty()) {
    std::fprintf(stderr, "battles: the settings list no battle maps\n");
    return 1;
  }
  return BattleFarm(plan, std::move(maps)).Run();
}

const sim::SimCommandRegistrar registrar(
    "battles",
    "many battles with seeds S, S+1, ... on the battle maps in turn, J at a time, each in a process of its own; one "
    "JSON line each, then a summary line",
    &DeclarePlanOptions, &RunBattlesCommand);

}  // namespace

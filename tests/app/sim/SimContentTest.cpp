/*
 * Runs the simulator against damaged copies of the assets and checks how it answers. Damage to the
 * settings, the balance pages or the bot's phases must stop a command before a battle is played,
 * with the damaged piece named on standard error. A missing nickname list is milder: the battles
 * still run and the loss shows up in their error counts. The environment variables from
 * DamagedAssets point each run at its own copy, so the shipped assets stay untouched.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/sim/SimProgram.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped assets, damaged by `damage`.
class DamagedAssets {
 public:
  // The temporary folder is a member and so exists before this body runs. The copy has to be
  // complete before `damage` gets to remove or overwrite files in it.
  explicit DamagedAssets(const std::function<void(const fs::path&)>& damage) {
    fs::copy(STICKCROWNS_ASSET_SOURCE, Root(), fs::copy_options::recursive);
    damage(Root());
  }
  fs::path Root() const { return m_dir.Path() / "assets"; }
  // The data folder sits beside the assets in the same temporary folder, so neither outlives this
  // object.
  std::vector<std::string> Env() const {
    return {"STICKCROWNS_ASSETS=" + Root().string(), "STICKCROWNS_DATA_DIR=" + (m_dir.Path() / "data").string()};
  }

 private:
  testing_support::TempDir m_dir;
};

// The temporary stream closes at the end of the statement, so the file is complete on return.
// Binary mode keeps the size exact, which the case that expects a byte count relies on.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

struct RefusedCase {
  const char* name;
  std::function<void(const fs::path&)> damage;
  // Text that standard error must contain, so that the message points at the damaged piece.
  std::string named;
};

// Five kinds of damage against five commands make 25 runs. The oversized page holds 50 << 20
// characters, which is the 52428800 bytes its message must name.
TEST(SimContent, DamagedContentRefusesEveryCommandWithExitOne) {
  const std::vector<RefusedCase> cases = {
      {"units page missing", [](const fs::path& a) { fs::remove(a / "GameSettings/1761667677.csv"); },
       "page 1761667677 (units): is missing"},
      {"bot phase missing", [](const fs::path& a) { fs::remove(a / "AI/Phases/Middle.json"); }, "AI/Phases/Middle"},
      {"bot phase garbled", [](const fs::path& a) { Write(a / "AI/Phases/EndGame.json", "{\"phaseDuration\": "); },
       "AI/Phases/EndGame"},
      {"settings missing", [](const fs::path& a) { fs::remove(a / "GameSettings/DefaultGameSettings.json"); },
       "GameSettings/DefaultGameSettings"},
      {"a 50 MB line", [](const fs::path& a) { Write(a / "GameSettings/1951390667.csv", std::string(50 << 20, '7')); },
       "page 1951390667 (game modes): is 52428800 bytes"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One copy serves all five commands of a case, since copying the assets for each run would
    // only repeat the work.
    const DamagedAssets assets(c.damage);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"battle", "--seed", "1"}, {"battles", "--count", "2"}, {"fight", "--per-side", "2"},
          {"career", "--battles", "1"}, {"startup"}}) {
      SCOPED_TRACE(args.front());
      const sim_test::SimRun run = sim_test::RunSim(args, assets.Env());
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.err.find("The game's content is damaged"), std::string::npos) << run.err;
      EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
      // The quoted key appears in battle lines, so its absence shows that none was printed.
      EXPECT_EQ(run.out.find("\"seed\""), std::string::npos) << "no battle was played";
    }
  }
}

TEST(SimContent, StartupWithEveryPageMissingFails) {
  const DamagedAssets assets([](const fs::path& a) {
    // Five pages are removed and five problems expected, so the check must go on past the first
    // missing page.
    for (const char* page : {"1697122301", "1761667677", "1918884805", "1951390667", "2002542924"}) {
      fs::remove(a / "GameSettings" / (std::string(page) + ".csv"));
    }
  });
  const sim_test::SimRun run = sim_test::RunSim({"startup"}, assets.Env());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("start-up refused"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("(5 problems)"), std::string::npos) << run.err;
}

// Each battle line carries the errors its battle logged, and the first of them reach standard error.
TEST(SimContent, BattlesCountTheErrorsEachBattleLogged) {
  const sim_test::SimRun clean = sim_test::RunSim({"battles", "--count", "2", "--jobs", "2", "--max-seconds", "5"});
  ASSERT_EQ(clean.status, 0) << clean.err;
  std::vector<std::string> lines = sim_test::Lines(clean.out);
  ASSERT_EQ(lines.size(), 3u) << clean.out;
  // The closing brace in the pattern also pins the count as the last field of the line.
  for (const std::string& line : lines) EXPECT_NE(line.find("\"errors\":0}"), std::string::npos) << line;

  // Without its nickname list the bot falls back to a numbered name, and says so.
  const DamagedAssets assets([](const fs::path& a) { fs::remove(a / "AI/Nicknames.txt"); });
  const sim_test::SimRun run =
      sim_test::RunSim({"battles", "--count", "2", "--jobs", "2", "--max-seconds", "5"}, assets.Env());
  // Logged errors do not fail the command: the exit status stays 0 although the list is missing.
  ASSERT_EQ(run.status, 0) << run.err;
  lines = sim_test::Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  for (std::size_t i = 0; i < 2; ++i) {
    const nlohmann::json battle = nlohmann::json::parse(lines[i]);
    EXPECT_GE(battle["errors"].get<int>(), 1) << lines[i];
  }
  // The last line is the summary; two battles with at least one error each must add up to 2 or
  // more.
  EXPECT_GE(nlohmann::json::parse(lines[2])["errors"].get<int>(), 2) << lines[2];
  EXPECT_NE(run.err.find("battle seed 1: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Nickname list 'AI/Nicknames' not found"), std::string::npos) << run.err;
}

}  // namespace

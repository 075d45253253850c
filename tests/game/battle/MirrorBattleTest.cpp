#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "game/content/BattleRun.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

struct Standing {
  std::string key;
  float x = 0.f, z = 0.f, health = 0.f;
  bool operator<(const Standing& o) const { return std::tie(key, x, z, health) < std::tie(o.key, o.x, o.z, o.health); }
  bool operator==(const Standing& o) const = default;
};

// A side's units where they stand, the far side's turned half round onto the near one's ground.
std::vector<Standing> Field(int side) {
  std::vector<Standing> field;
  game::SettingsLoader::GetSettings().Factions.at(static_cast<std::size_t>(side))->ForEachUnit([&](game::FactionUnit& u) {
    const auto* unit = dynamic_cast<game::Unit*>(&u);
    if (!unit) return;
    const engine::Vec3 at = unit->UnitTransform().Position();
    const float health = unit->Health() ? unit->Health()->CurrentHealth() : 0.f;
    field.push_back({unit->UnitKeyWord(), side == 0 ? at.x : -at.x, side == 0 ? at.z : -at.z, health});
  });
  std::sort(field.begin(), field.end());
  return field;
}

std::string Describe(const std::vector<Standing>& field) {
  std::string text;
  for (const Standing& s : field) text += fmt::format(" {}({:.6f},{:.6f}) {:.1f};", s.key, s.x, s.z, s.health);
  return text;
}

class MirrorBattleTest : public game_tests::GameTest {};

// Both sides field one army and draw the same numbers: nothing is left to
// favour either, so every frame the far side must stand as the near side's half
// turn, unit for unit, with the same health. (Bots' draws from one shared
// generator, zones counted left to right for both sides, and the neutral
// creatures' own draws and facing once broke it.)
TEST_F(MirrorBattleTest, BothSidesDrawingTheSameNumbersPlayAHalfTurnedBattle) {
  for (const char* map : {"Battle Map 1", "Battle Map 2", "Battle Map 3"}) {
    SCOPED_TRACE(map);
    ResetGameState();
    game::BattleRun::Options options;
    options.seed = 11;
    options.map = map;
    options.mirror = true;
    options.sameDraws = true;
    options.maxSeconds = 40.f;
    // Lopsided from left to right, so a reflection would not pass for a half turn.
    options.formation = {{"Swordsman", 2}, {"Archer", 2}, {"Dog", 1}};
    game::BattleRun battle(engine, options);
    ASSERT_TRUE(battle.Setup());
    int frame = 0;
    std::size_t most = 0;
    while (battle.StepFrame()) {
      ++frame;
      const std::vector<Standing> near = Field(0);
      const std::vector<Standing> far = Field(1);
      ASSERT_TRUE(near == far) << "frame " << frame << "\nside 0:" << Describe(near) << "\nside 1:" << Describe(far);
      most = std::max(most, near.size());
    }
    EXPECT_GT(most, 8u) << "the bots summoned beyond the opening armies";
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/content/BattleRun.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "game/spawning/PointNeutralSpawner.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

struct Standing {
  std::string key;
  float x = 0.f, z = 0.f, health = 0.f, facingX = 0.f, facingZ = 0.f;
};

game::Faction& FactionAt(std::size_t i) { return *game::SettingsLoader::GetSettings().Factions.at(i); }

// A faction's units in the order they joined, turned half round when `turn`.
std::vector<Standing> Field(game::Faction& faction, bool turn) {
  std::vector<Standing> field;
  const float s = turn ? -1.f : 1.f;
  faction.ForEachUnit([&](game::FactionUnit& u) {
    const auto* unit = dynamic_cast<game::Unit*>(&u);
    if (!unit) return;
    const engine::Vec3 at = unit->UnitTransform().Position();
    const engine::Vec3 facing = unit->Model() ? unit->Model()->Forward() : unit->UnitTransform().Forward();
    field.push_back({unit->UnitKeyWord(), s * at.x, s * at.z, unit->Health() ? unit->Health()->CurrentHealth() : 0.f,
                     s * facing.x, s * facing.z});
  });
  return field;
}

std::string Describe(const std::vector<Standing>& field) {
  std::string text;
  for (const Standing& u : field) text += fmt::format(" {} ({:.4f}, {:.4f}) {:.0f};", u.key, u.x, u.z, u.health);
  return text;
}

// The largest distance between counterparts, or a negative number when the
// two sides differ in units, kinds or health.
float Apart(const std::vector<Standing>& a, const std::vector<Standing>& b) {
  if (a.size() != b.size()) return -1.f;
  float apart = 0.f;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].key != b[i].key || std::fabs(a[i].health - b[i].health) > 1e-3f) return -1.f;
    apart = std::max({apart, std::fabs(a[i].x - b[i].x), std::fabs(a[i].z - b[i].z)});
  }
  return apart;
}

class MirrorBattleTest : public game_tests::GameTest {
 protected:
  static game::BattleRun::Options Mirror(const char* map) {
    game::BattleRun::Options options;
    options.seed = 11;
    options.map = map;
    options.mirror = true;
    // Lopsided from left to right, so a reflection would not pass for a half turn.
    options.formation = {{"Swordsman", 2}, {"Archer", 2}, {"Dog", 1}};
    return options;
  }
};

// Both sides field one army and draw the same numbers: nothing is left to
// favour either, so every frame the far side must stand as the near side's
// half turn, unit for unit, with the same health, within float rounding. The
// wild creatures stay out: they share one stream, which the order they move in
// hands out. (Bots' draws from the engine's shared generator, zones counted
// left to right for both sides and a navmesh off the field's middle once broke
// it.) On Battle Map 1 that holds for the whole battle, on Battle Map 2 for its
// first ten seconds; Battle Map 3's navmesh simplifies its rocks' corners a
// little differently on the two halves.
TEST_F(MirrorBattleTest, BothSidesDrawingTheSameNumbersPlayAHalfTurnedBattle) {
  struct Case {
    const char* map;
    float seconds;
  };
  for (const Case& c : {Case{"Battle Map 1", 400.f}, Case{"Battle Map 2", 10.f}}) {
    SCOPED_TRACE(c.map);
    ResetGameState();
    game::BattleRun::Options options = Mirror(c.map);
    options.sameDraws = true;
    options.neutrals = false;
    options.maxSeconds = c.seconds;
    game::BattleRun battle(engine, options);
    ASSERT_TRUE(battle.Setup());
    int frame = 0;
    std::size_t most = 0;
    while (battle.StepFrame() && !battle.Ended()) {
      ++frame;
      const std::vector<Standing> near = Field(FactionAt(0), false);
      const std::vector<Standing> far = Field(FactionAt(1), true);
      const float apart = Apart(near, far);
      ASSERT_TRUE(apart >= 0.f && apart < 0.01f)
          << "frame " << frame << "\nside 0:" << Describe(near) << "\nside 1:" << Describe(far);
      most = std::max(most, near.size());
    }
    EXPECT_GT(frame, 500);
    if (c.seconds > 100.f) {
      EXPECT_TRUE(battle.Ended()) << "a king fell";
      EXPECT_GT(most, 7u) << "the bots summoned beyond the opening armies";
    }
  }
}

// The wild dogs come in pairs half a turn apart, each looking at the field's
// centre, whichever points a battle draws.
TEST_F(MirrorBattleTest, WildDogsStandInHalfTurnedPairsFacingTheCentre) {
  for (const char* map : {"Battle Map 1", "Battle Map 2", "Battle Map 3"}) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
      SCOPED_TRACE(fmt::format("{}, seed {}", map, seed));
      ResetGameState();
      game::BattleRun::Options options = Mirror(map);
      options.seed = seed;
      game::BattleRun battle(engine, options);
      ASSERT_TRUE(battle.Setup());
      engine::GameObject* spawnerObject = engine.ActiveScene().Find("Neutral Spawner");
      ASSERT_NE(spawnerObject, nullptr);
      const auto* spawner = spawnerObject->GetComponent<game::PointNeutralSpawner>();
      ASSERT_TRUE(spawner && spawner->faction);
      const std::vector<Standing> dogs = Field(*spawner->faction, false);
      ASSERT_GE(dogs.size(), 2u);
      EXPECT_EQ(dogs.size() % 2, 0u);
      for (const Standing& dog : dogs) {
        SCOPED_TRACE(fmt::format("dog at ({}, {})", dog.x, dog.z));
        const float toCentre = std::hypot(dog.x, dog.z);
        EXPECT_NEAR(dog.facingX, -dog.x / toCentre, 1e-4f);
        EXPECT_NEAR(dog.facingZ, -dog.z / toCentre, 1e-4f);
        const bool paired = std::any_of(dogs.begin(), dogs.end(), [&](const Standing& other) {
          return std::fabs(other.x + dog.x) < 1e-4f && std::fabs(other.z + dog.z) < 1e-4f;
        });
        EXPECT_TRUE(paired);
      }
    }
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "game/content/ArenaFight.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

std::string WithoutTiming(const std::string& json) { return json.substr(0, json.find(",\"ms_per_frame\"")); }

class ArenaFightTest : public game_tests::GameTest {
 protected:
  // A whole fight in the fixture's engine; the arena scene replaces whatever was loaded.
  game::ArenaFight::Result Fight(const game::ArenaFight::Options& options) {
    ResetGameState();
    game::ArenaFight fight(engine, options);
    EXPECT_TRUE(fight.Setup());
    return fight.Run();
  }
};

// The README's example fight (seed 1, forty a side): a winner within three minutes.
TEST_F(ArenaFightTest, TheSameSeedPlaysTheSameFightToAWinner) {
  game::ArenaFight::Options options;
  options.seed = 1;
  options.perSide = 40;
  options.maxSeconds = 180.f;
  const game::ArenaFight::Result first = Fight(options);
  const game::ArenaFight::Result second = Fight(options);

  EXPECT_EQ(WithoutTiming(first.ToJson()), WithoutTiming(second.ToJson()));
  ASSERT_TRUE(first.winner.has_value()) << first.ToJson();
  const int winner = *first.winner;
  EXPECT_EQ(first.survivors[1 - winner], 0);
  EXPECT_GT(first.survivors[winner], 0);
  EXPECT_LT(first.frames, static_cast<int>(180.f / game::ArenaFight::FrameSeconds));
  // Forty units a side with 55 to 380 health do not fall to one blow each.
  EXPECT_GE(first.hits, 80);
}

TEST_F(ArenaFightTest, EveryFightingKindAgainstItsMirrorEndsOrDrawsWithoutErrors) {
  for (const std::string& kind : game::ArenaFight::FightingKinds()) {
    SCOPED_TRACE(kind);
    testing_support::LogCapture log;
    game::ArenaFight::Options options;
    options.seed = 3;
    options.perSide = 2;
    options.kinds = {kind, "Swordsman"};
    options.maxSeconds = 60.f;
    const game::ArenaFight::Result result = Fight(options);
    EXPECT_GT(result.hits, 0) << result.ToJson();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  }
}

TEST_F(ArenaFightTest, AnUnknownKindIsRefusedWithALoggedError) {
  testing_support::LogCapture log;
  game::ArenaFight::Options options;
  options.kinds = {"Dragon"};
  game::ArenaFight fight(engine, options);
  EXPECT_FALSE(fight.Setup());
  EXPECT_TRUE(log.Contains("Not a fighting unit kind: Dragon"));
  EXPECT_FALSE(fight.StepFrame());
}

}  // namespace

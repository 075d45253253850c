#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/nav/PathAgent.h"
#include "game/content/ArenaFight.h"
#include "game/content/ArenaScene.h"
#include "game/match/Faction.h"
#include "game/units/Mover.h"
#include "game/units/MovingAndSearchTargetState.h"
#include "game/units/StateUnitBehaviour.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"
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

// A wide army marches straight at the enemy. The rally that draws wanderers
// together must not turn units still on their way towards the middle: once it
// did, and a wide army's flanks walked sideways past each other.
TEST_F(ArenaFightTest, AWideArmyMarchesStraightAhead) {
  ResetGameState();
  game::ArenaFight::Options options;
  options.perSide = 300;  // a field 72 m wide
  options.maxSeconds = 60.f;
  game::ArenaFight fight(engine, options);
  ASSERT_TRUE(fight.Setup());
  for (int frame = 0; frame < 150 && fight.StepFrame(); ++frame) {
  }  // two and a half seconds: two rallies

  double sideways = 0.0;
  int walking = 0;
  for (int side = 0; side < 2; ++side) {
    for (const engine::Ref<game::Unit>& ref : fight.Units(side)) {
      const game::Unit* unit = ref.Get();
      if (!unit || !unit->Health() || !unit->Health()->IsAlive()) continue;
      const auto* behaviour = dynamic_cast<const game::StateUnitBehaviour*>(unit->GetBehaviour());
      if (!behaviour || !dynamic_cast<const game::MovingAndSearchTargetState*>(behaviour->CurrentState())) continue;
      const engine::PathAgent* agent = behaviour->GetMover() ? behaviour->GetMover()->AStarMover() : nullptr;
      if (!agent || agent->ReachedEndOfPath()) continue;
      sideways += std::fabs(agent->Destination().x - unit->UnitTransform().Position().x);
      ++walking;
    }
  }
  ASSERT_GT(walking, 100);
  EXPECT_LT(sideways / walking, 2.0) << walking << " walking units";
}

// Two dogs a side run at each other in two lanes, each army a half turn of
// the other, and every dog bites in the same frame; one bite kills. The
// armies join the update list in turn about (0, 1, 1, 0), so in one lane the
// side-0 dog updates first and in the other the side-1 dog. Blows land at the
// frame's end: all four fall, whichever updates first. (Landing at once, each
// lane's first dog lived, and the two survivors fought on.)
TEST_F(ArenaFightTest, LethalBitesInOneFrameFellBothDogsWhicheverUpdatesFirst) {
  for (int leadFrames : {0, 1}) {  // the lists run backwards every other frame
    SCOPED_TRACE(leadFrames);
    ResetGameState();
    for (int i = 0; i < leadFrames; ++i) engine.Step(game::ArenaFight::FrameSeconds);
    game::ArenaFight::Options options;
    options.perSide = 2;
    options.kinds = {"Dog"};
    options.maxSeconds = 60.f;
    game::ArenaFight fight(engine, options);
    ASSERT_TRUE(fight.Setup());
    ASSERT_TRUE(fight.StepFrame());
    for (int side = 0; side < 2; ++side) {
      ASSERT_EQ(fight.Units(side).size(), 2u);
      for (const engine::Ref<game::Unit>& dog : fight.Units(side)) dog->Health()->SetCurrentHealth(0.5f);
    }
    const game::ArenaFight::Result result = fight.Run();
    EXPECT_EQ(result.hits, 4) << result.ToJson();
    EXPECT_FALSE(result.winner.has_value()) << result.ToJson();
    EXPECT_EQ(result.survivors[0] + result.survivors[1], 0) << result.ToJson();
  }
}

// Each army stands where the other would turned half round the centre, so
// both meet the same field from their own side (walkers keep to the right,
// so mirror images would not). Every row, the last partial one too, is
// centred: a row filled from one end put a flank on one side only.
TEST(ArenaSceneTest, EachArmyIsTheOtherTurnedHalfRoundWithEveryRowCentred) {
  for (int perSide : {1, 7, 40, 301}) {
    SCOPED_TRACE(perSide);
    game::ArenaScene::SetArmySize(perSide);
    std::map<float, double> rowSums;  // by depth
    for (int i = 0; i < perSide; ++i) {
      const engine::Vec3 a = game::ArenaScene::FormationSlot(0, i);
      const engine::Vec3 b = game::ArenaScene::FormationSlot(1, i);
      EXPECT_LT(a.z, 0.f);
      EXPECT_FLOAT_EQ(b.x, -a.x) << i;
      EXPECT_FLOAT_EQ(b.z, -a.z) << i;
      EXPECT_LT(std::fabs(a.x), game::ArenaScene::Width() * 0.5f);
      rowSums[a.z] += a.x;
    }
    for (const auto& [z, sum] : rowSums) EXPECT_NEAR(sum, 0.0, 1e-3) << "row at z " << z;
  }
  game::ArenaScene::SetArmySize(0);  // as at start-up
}

// Each army is the other turned half round and both sides draw the same
// numbers, so nothing is left to favour either: every unit must stand where
// its counterpart stands turned half round, with the same health, on every
// frame, and the fight ends even. The mixed army is the `fight` command's own;
// the brutes' blows push several victims at once. (Tie-breaks by the field's
// axes, pushes landing mid-update and crowd places handed out by the order of
// leaving each once broke the mirror.)
TEST_F(ArenaFightTest, ArmiesThatAreHalfTurnsOfEachOtherFightAMirroredFight) {
  struct Case {
    const char* name;
    int perSide;
    std::vector<std::string> kinds;  // empty: every fighting kind
  };
  const Case cases[] = {
      {"the mixed army, forty a side", 40, {}},
      {"ten brutes a side", 10, {"Brute"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGameState();
    game::ArenaFight::Options options;
    options.perSide = c.perSide;
    options.kinds = c.kinds;
    options.maxSeconds = 90.f;
    game::ArenaFight fight(engine, options);
    ASSERT_TRUE(fight.Setup());
    for (int side = 0; side < 2; ++side) fight.SideFaction(side)->randomStream.Seed(7);
    int mismatches = 0;
    std::string first;
    while (fight.StepFrame()) {
      ASSERT_EQ(fight.Units(0).size(), fight.Units(1).size());
      for (std::size_t i = 0; i < fight.Units(0).size(); ++i) {
        const game::Unit* a = fight.Units(0)[i].Get();
        const game::Unit* b = fight.Units(1)[i].Get();
        if (!a || !b) {
          if (a != b) ++mismatches;
          continue;
        }
        const engine::Vec3 pa = a->UnitTransform().Position();
        const engine::Vec3 pb = b->UnitTransform().Position();
        if (pa.x == -pb.x && pa.z == -pb.z && a->Health()->CurrentHealth() == b->Health()->CurrentHealth()) continue;
        if (mismatches++ == 0) first = "frame " + std::to_string(fight.Frames()) + ", unit " + std::to_string(i);
      }
    }
    EXPECT_EQ(mismatches, 0) << "first at " << first;
    const game::ArenaFight::Result result = fight.CurrentResult();
    EXPECT_FALSE(result.winner.has_value()) << result.ToJson();
    EXPECT_EQ(result.survivors[0], result.survivors[1]) << result.ToJson();
    EXPECT_GT(result.hits, 2 * c.perSide) << result.ToJson();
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

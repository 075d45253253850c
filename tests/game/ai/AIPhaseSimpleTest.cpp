/*
 * Tests the bot's timed phases at two levels. The group tests call MakeSpawnGroup directly with
 * seeded random streams and collect the results of many draws. The fixture tests run a whole
 * handler through a battle and watch the phase changes, the gold interval kept on the faction and
 * the cooldown factor kept on the handler. Phase time counts only after RaiseGameStarted, so each
 * timed test raises it before stepping through the durations.
 */
#include "game/ai/AIPhase_Simple.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/RandomStream.h"
#include "tests/game/ai/AiTestSupport.h"

namespace {

using game::AIPhase_Simple;

TEST(AIPhaseSimpleGroups, GroupsHoldDistinctCardsInRisingOrderWithinTheBound) {
  struct Case {
    int deckSize;
    int maxUnitSameSpawn;
    std::set<std::size_t> sizes;  // every size the draws must give, and nothing else
  };
  // The bound is exclusive and the deck size caps the result: a bound of 3 gives sizes 1 and 2,
  // while a bound of 6 gives 1 to 5 from five cards but only 1 or 2 from two. A bound too low for
  // any size still gives one card, and only an empty deck gives an empty group.
  const Case cases[] = {
      {5, 3, {1, 2}},  // groups of 1 or 2 of the 5 cards
      {5, 1, {1}},     // a bound of 1 still summons one card
      {5, 0, {1}},     // below 1: one card
      {5, -1, {1}},    // the default: one card
      {2, 6, {1, 2}},  // n above the deck: the whole deck
      {5, 6, {1, 2, 3, 4, 5}},
      {0, 3, {0}},  // no cards, no group
  };
  engine::RandomStream random(7);
  for (const Case& c : cases) {
    std::set<std::size_t> seen;
    // Sizes are compared as a whole set, so there must be enough draws for each possible size to
    // turn up. The fixed seed makes the outcome repeatable.
    for (int draw = 0; draw < 400; ++draw) {
      const std::vector<int> group = AIPhase_Simple::MakeSpawnGroup(c.deckSize, c.maxUnitSameSpawn, random);
      seen.insert(group.size());
      for (std::size_t i = 0; i < group.size(); ++i) {
        EXPECT_GE(group[i], 0);
        EXPECT_LT(group[i], c.deckSize);
        if (i > 0) {
          EXPECT_LT(group[i - 1], group[i]) << "distinct and rising";
        }
      }
    }
    EXPECT_EQ(seen, c.sizes) << "deck " << c.deckSize << ", bound " << c.maxUnitSameSpawn;
  }
}

TEST(AIPhaseSimpleGroups, EveryCardCanBeDrawn) {
  engine::RandomStream random(3);
  std::set<int> seen;
  for (int draw = 0; draw < 200; ++draw) {
    for (int index : AIPhase_Simple::MakeSpawnGroup(5, 3, random)) seen.insert(index);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}

class AIPhaseSimpleTest : public ai_tests::AiFixture {};

TEST_F(AIPhaseSimpleTest, PhasesSwitchWhenTheirTimeIsUpAndTheLastOneStays) {
  game::BaseAIHandler& handler = MakeHandler({Card("Dog")}, Phase(30.f, 2), Phase(10.f, 2), Phase(5.f, 2));
  const game::AIStates& states = handler.States();
  // This is longer than phase 1's 30 s, so a clock that ran before the start would already have
  // switched.
  StepSeconds(40.f);
  EXPECT_EQ(handler.CurrentState(), states.Phase1()) << "phase 1's clock runs only once the battle started";
  state->RaiseGameStarted();
  StepSeconds(29.9f);
  EXPECT_EQ(handler.CurrentState(), states.Phase1());
  // 29.9 + 0.2 = 30.1 s puts the battle just past phase 1's end.
  StepSeconds(0.2f);
  EXPECT_EQ(handler.CurrentState(), states.Phase2()) << "30 s of battle after the start";
  StepSeconds(10.1f);
  EXPECT_EQ(handler.CurrentState(), states.Phase3());
  // Four times phase 3's 5 s: its time does run out and sets IsFinished, but no state follows it.
  StepSeconds(20.f);
  EXPECT_EQ(handler.CurrentState(), states.Phase3()) << "the end game is never left";
  EXPECT_TRUE(handler.CurrentState()->IsFinished);
}

// Phases are shared assets, so per-battle data such as the spawn group and the handler link must
// live in the handler's copy. Otherwise two bots using one asset would overwrite each other.
TEST_F(AIPhaseSimpleTest, TheHandlerRunsPrivateCopiesBoundToItself) {
  auto asset = Phase(-1.f, 3);
  game::BaseAIHandler& handler = MakeHandler({Card("Dog")}, asset);
  state->RaiseGameStarted();
  StepSeconds(3.f);
  EXPECT_NE(handler.States().Phase1(), asset.get());
  EXPECT_EQ(handler.States().Phase1()->Handler.Get(), &handler);
  EXPECT_TRUE(asset->spawnGroup.empty()) << "the asset is untouched";
  EXPECT_EQ(asset->Handler.Get(), nullptr);
}

TEST_F(AIPhaseSimpleTest, EnteringScalesTheGoldIntervalAndLeavingUndoesIt) {
  Enemy().GoldRegenerationDuration = 2.f;
  game::BaseAIHandler& handler =
      MakeHandler({Card("Dog")}, Phase(1.f, 2, 1.f, 0.5f), Phase(1.f, 2, 2.f, 0.8f), Phase(-1.f, 2, 0.5f, 1.25f));
  EXPECT_FLOAT_EQ(Enemy().GoldRegenerationDuration, 1.f) << "phase 1 entered at set-up";
  Enemy().GoldRegenerationDuration = 2.f;  // the dispenser's first run writes the default over it
  state->RaiseGameStarted();
  StepSeconds(1.05f);
  ASSERT_EQ(handler.CurrentState(), handler.States().Phase2());
  // Leaving phase 1 divides by its 0.5, so 2 becomes 4, and entering phase 2 multiplies by 0.8,
  // giving 3.2.
  EXPECT_FLOAT_EQ(Enemy().GoldRegenerationDuration, 2.f / 0.5f * 0.8f) << "d x m2 / m1";
  EXPECT_FLOAT_EQ(handler.CooldownFactor, 2.f);
  StepSeconds(1.05f);
  ASSERT_EQ(handler.CurrentState(), handler.States().Phase3());
  // The same steps again: 3.2 / 0.8 = 4, then 4 * 1.25 = 5. Without the division the multipliers
  // would pile up from phase to phase.
  EXPECT_FLOAT_EQ(Enemy().GoldRegenerationDuration, 2.f / 0.5f * 1.25f) << "d x m3 / m1";
  EXPECT_FLOAT_EQ(handler.CooldownFactor, 0.5f);
}

TEST_F(AIPhaseSimpleTest, ACooldownFactorAppliesToSummonsMadeInItsPhaseOnly) {
  SetParameter("Dog_cooldown", 2.f);
  game::BaseAIHandler& handler = MakeHandler({Card("Dog"), Card("Swordsman")}, Phase(1.f, 2, 1.f), Phase(-1.f, 2, 2.f));
  state->RaiseGameStarted();
  Step();
  Enemy().SetCurrentGold(30);
  handler.SpawnUnit(0, {0.f, 0.f, 10.f});
  EXPECT_FLOAT_EQ(handler.DeckCooldown()[0], 2.f);
  StepSeconds(1.05f);
  ASSERT_EQ(handler.CurrentState(), handler.States().Phase2());
  EXPECT_NEAR(handler.DeckCooldown()[0], 0.95f, 0.02f) << "a running cooldown keeps its remaining time";
  // The remaining 0.95 s runs out here, so the second summon meets a ready card and starts a
  // cooldown of 2 * 2 = 4 s.
  StepSeconds(1.f);
  handler.SpawnUnit(0, {0.f, 0.f, 10.f});
  EXPECT_FLOAT_EQ(handler.DeckCooldown()[0], 4.f) << "doubled during the phase";
}

}  // namespace

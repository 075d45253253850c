/*
 * Tests the handler that plays a bot's deck, from building the deck to units appearing on the
 * field. Once the battle starts, ticks alternate between filling an empty group and trying to
 * summon from it, and a summon passes through zone, cooldown and gold before the unit arrives
 * after a delay. Tests call SpawnUnit directly to look at payment or cooldown alone, or step past
 * a tick to run the whole path. The first tick comes in the first frame and the next ones 2 s
 * apart, which is why the steps are slightly longer than the times they cover.
 */
#include "game/ai/BaseAIHandler.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/ai/AIPhase_Simple.h"
#include "game/spawning/SpawnZoneSystem.h"
#include "tests/game/ai/AiTestSupport.h"

namespace {

using engine::LogLevel;
using testing_support::LogCapture;

class BaseAIHandlerTest : public ai_tests::AiFixture {
 protected:
  // Units of the enemy beside its main building (none here): what the bot summoned.
  int EnemyUnits() { return Enemy().CombatUnitsCount(); }
};

TEST_F(BaseAIHandlerTest, TheDeckHasOneCooldownSlotMoreThanCardsAndTheUnitsSizes) {
  game::BaseAIHandler& handler = MakeHandler({Card("Swordsman"), Card("Archer"), Card("Brute")}, Phase(-1.f, 2));
  ASSERT_EQ(handler.Deck().size(), 3u);
  EXPECT_EQ(handler.DeckCooldown().size(), 4u);
  // Sizes run parallel to the deck, one per card, unlike the cooldowns with their extra slot.
  ASSERT_EQ(handler.UnitsCollidersSize().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NE(handler.Deck()[i].unit.Get(), nullptr);
    EXPECT_GT(handler.UnitsCollidersSize()[i].Radius, 0.f);
    EXPECT_GT(handler.UnitsCollidersSize()[i].Height, handler.UnitsCollidersSize()[i].Radius);
  }
  EXPECT_GT(handler.UnitsCollidersSize()[2].Radius, handler.UnitsCollidersSize()[0].Radius) << "the brute is bigger";
  EXPECT_EQ(EnemyUnits(), 0) << "reading the templates summons nothing";
  EXPECT_EQ(handler.CurrentState(), handler.States().Phase1());
}

TEST_F(BaseAIHandlerTest, ACardWithoutATemplateIsLoggedAndGetsTheFallbackSize) {
  auto ghost = std::make_shared<game::UnitCard>();
  ghost->name = ghost->unitNameKey = "Ghost";
  LogCapture log;
  game::BaseAIHandler& handler = MakeHandler({ghost}, Phase(-1.f, 2));
  // The missing template does not stop the set-up: the card stays in the deck with a radius of 0.5
  // and a height of 1.
  EXPECT_TRUE(log.Contains("Cant find char controller or capsule collider in Ghost"));
  EXPECT_FLOAT_EQ(handler.UnitsCollidersSize()[0].Radius, 0.5f);
  EXPECT_FLOAT_EQ(handler.UnitsCollidersSize()[0].Height, 1.f);
}

TEST_F(BaseAIHandlerTest, NothingHappensBeforeTheStartAndTheFirstTickComesInTheFirstFrame) {
  auto phase = Phase(-1.f, 2);
  game::BaseAIHandler& handler = MakeHandler({Card("Swordsman")}, phase);
  StepSeconds(5.f);
  EXPECT_FALSE(handler.IsEnable());
  EXPECT_TRUE(Running(handler).spawnGroup.empty()) << "no tick before the battle";
  EXPECT_FLOAT_EQ(Running(handler).endTimer, 0.f);
  state->RaiseGameStarted();
  Step();
  EXPECT_EQ(Running(handler).spawnGroup, std::vector<int>{0}) << "the first tick fills the group at once";
  Enemy().SetCurrentGold(3);
  StepSeconds(1.9f);
  EXPECT_EQ(Enemy().CurrentGold(), 3) << "the next tick is TickDuration later";
  // 1.9 + 0.2 = 2.1 s takes the clock past the second tick, which spends the 3 gold on the card
  // that the first tick chose.
  StepSeconds(0.2f);
  EXPECT_EQ(Enemy().CurrentGold(), 0);
}

TEST_F(BaseAIHandlerTest, TheBotSummonsItsGroupCardAndLosesItsLeftoverGold) {
  game::BaseAIHandler& handler = MakeHandler({Card("Archer")}, Phase(-1.f, 2));
  state->RaiseGameStarted();
  Step();  // fills the group
  Enemy().SetCurrentGold(10);
  // Only one more tick falls in this time. It empties the group but does not refill it, so filling
  // and summoning take turns.
  StepSeconds(2.05f);
  EXPECT_EQ(Enemy().CurrentGold(), 0) << "paid 4 and gave up the 6 left";
  EXPECT_TRUE(Running(handler).spawnGroup.empty());
  EXPECT_EQ(EnemyUnits(), 0) << "the unit comes after its summon time";
  StepSeconds(0.6f);
  ASSERT_EQ(EnemyUnits(), 1);
  const game::UnitSpawnZone* zone = handler.SpawnZone();
  ASSERT_NE(zone, nullptr);
  bool inZone = false;
  Enemy().ForEachUnit([&](game::FactionUnit& unit) {
    const engine::Vec3 p = unit.GetTransform().Position();
    // The distance is measured on the ground plane from the zone's centre at (0, 10), with a small
    // allowance for rounding at the rim of radius 2.
    inZone = std::hypot(p.x - 0.f, p.z - 10.f) <= 2.f + 1e-3f;
  });
  EXPECT_TRUE(inZone) << "summoned inside the bot's zone";
}

// The simulated player spends as a player does: what a summon leaves stays for the next one.
TEST_F(BaseAIHandlerTest, ASideThatKeepsSpareGoldPaysOnlyTheCard) {
  game::BaseAIHandler& handler = MakeHandler({Card("Archer")}, Phase(-1.f, 2));
  handler.keepsSpareGold = true;
  state->RaiseGameStarted();
  Step();  // fills the group
  Enemy().SetCurrentGold(10);
  StepSeconds(2.05f);
  // 10 - 4 = 6 stays with the faction, where the default setting would leave 0.
  EXPECT_EQ(Enemy().CurrentGold(), 10 - Card("Archer")->Cost());
  EXPECT_EQ(Enemy().goldLedger.spent, Card("Archer")->Cost()) << "only the price is booked as spent";
  EXPECT_TRUE(Running(handler).spawnGroup.empty());
}

TEST_F(BaseAIHandlerTest, TooLittleGoldWaitsForALaterTick) {
  game::BaseAIHandler& handler = MakeHandler({Card("Brute")}, Phase(-1.f, 2));
  state->RaiseGameStarted();
  Step();
  Enemy().SetCurrentGold(7);
  // The ticks at 2 s and 4 s both find 7 gold for a card that costs 8. Neither takes the gold nor
  // drops the card, so the group is still waiting when the tick at 6 s can pay.
  StepSeconds(4.1f);
  EXPECT_EQ(Enemy().CurrentGold(), 7);
  EXPECT_EQ(Running(handler).spawnGroup, std::vector<int>{0});
  Enemy().SetCurrentGold(8);
  StepSeconds(2.f);
  EXPECT_EQ(Enemy().CurrentGold(), 0);
}

TEST_F(BaseAIHandlerTest, CooldownFourWithFactorHalfAndSpeedTwoIsReadyAfterOneSecond) {
  SetParameter("Swordsman_cooldown", 4.f);
  game::BaseAIHandler& handler = MakeHandler({Card("Swordsman")}, Phase(-1.f, 2, 0.5f));
  // The speed is applied when the cooldown starts, not while it runs down, so it must be set
  // before the summon.
  Enemy().coolDownSpeed = 2.f;
  state->RaiseGameStarted();
  Step();
  EXPECT_FLOAT_EQ(handler.CooldownFactor, 0.5f);
  Enemy().SetCurrentGold(3);
  handler.SpawnUnit(0, {0.f, 0.f, 10.f});
  // 4 s * 0.5 / 2 = 1 s, already in real time.
  EXPECT_FLOAT_EQ(handler.DeckCooldown()[0], 1.f);
  EXPECT_FALSE(handler.InNotInCooldown(0));
  StepSeconds(0.95f);
  EXPECT_FALSE(handler.InNotInCooldown(0));
  StepSeconds(0.1f);
  EXPECT_TRUE(handler.InNotInCooldown(0));
  // Index 1 is the spare slot behind the only card: it has a cooldown entry but nothing to summon.
  EXPECT_FALSE(handler.InNotInCooldown(1)) << "past the deck is never ready";
}

TEST_F(BaseAIHandlerTest, AGroupCardStillCoolingDownIsDroppedLoggedAndCostsTheGold) {
  SetParameter("Swordsman_cooldown", 30.f);
  game::BaseAIHandler& handler = MakeHandler({Card("Swordsman")}, Phase(-1.f, 2));
  state->RaiseGameStarted();
  Step();
  Enemy().SetCurrentGold(3);
  handler.SpawnUnit(0, {0.f, 0.f, 10.f});  // the card cools down for 30 s
  // The group is set by hand because the handler is now made to try a card that is known to be
  // cooling down.
  Running(handler).spawnGroup = {0};
  Enemy().SetCurrentGold(9);
  LogCapture log;
  StepSeconds(2.05f);
  EXPECT_TRUE(log.Contains("You should check card cooldown before spawn"));
  // This differs from a lack of gold, where gold and card are both kept for a later tick.
  EXPECT_EQ(Enemy().CurrentGold(), 0) << "the attempt costs the bot its gold";
  EXPECT_TRUE(Running(handler).spawnGroup.empty()) << "and the card";
  StepSeconds(1.f);
  EXPECT_EQ(EnemyUnits(), 1) << "only the first summon";
}

TEST_F(BaseAIHandlerTest, ASummonWhoseWaitOutlastsTheBattleNeverAppears) {
  game::BaseAIHandler& handler = MakeHandler({Card("Brute")}, Phase(-1.f, 2));  // 1 s summon time
  state->RaiseGameStarted();
  Step();
  Enemy().SetCurrentGold(8);
  handler.SpawnUnit(0, {0.f, 0.f, 10.f});
  EXPECT_EQ(Enemy().CurrentGold(), 0) << "paid at once";
  StepSeconds(0.5f);
  // The battle ends halfway through the 1 s wait. The 3 s stepped afterwards would be ample for
  // the unit to appear if the wait were still running.
  state->RaiseGameEnded(Player());
  EXPECT_FALSE(handler.IsEnable());
  EXPECT_FALSE(handler.GetGameObject().ActiveSelf());
  StepSeconds(3.f);
  EXPECT_EQ(EnemyUnits(), 0);
}

TEST_F(BaseAIHandlerTest, ASummonPaidForCompletesWhileTheBattleRuns) {
  game::BaseAIHandler& handler = MakeHandler({Card("Brute")}, Phase(-1.f, 2));
  state->RaiseGameStarted();
  Enemy().SetCurrentGold(8);
  handler.SpawnUnit(0, {1.f, 0.f, 10.f});
  StepSeconds(0.95f);
  EXPECT_EQ(EnemyUnits(), 0);
  // 0.95 s was just short of the 1 s summon time, and 1.05 s is just past it.
  StepSeconds(0.1f);
  EXPECT_EQ(EnemyUnits(), 1);
}

TEST_F(BaseAIHandlerTest, AShortPaymentIsSilentAndStartsNoCooldown) {
  game::BaseAIHandler& handler = MakeHandler({Card("Brute")}, Phase(-1.f, 2));
  state->RaiseGameStarted();
  Enemy().SetCurrentGold(7);
  LogCapture log;
  // The price is 8 and the faction has 7, so the call ends before anything changes: no gold is
  // taken and the card stays ready.
  handler.SpawnUnit(0, {1.f, 0.f, 10.f});
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_TRUE(handler.InNotInCooldown(0));
  EXPECT_EQ(Enemy().CurrentGold(), 7);
}

TEST_F(BaseAIHandlerTest, WithoutAZoneTheBotLogsAndStillLosesItsGold) {
  // The zone is removed before the handler exists, so there is no earlier pick that it could go on
  // using.
  Enemy().spawnZoneSettings.startSpawnZone = nullptr;
  game::BaseAIHandler& handler = MakeHandler({Card("Dog")}, Phase(-1.f, 2));
  state->RaiseGameStarted();
  Step();
  EXPECT_EQ(handler.SpawnZone(), nullptr);
  Enemy().SetCurrentGold(5);
  LogCapture log;
  StepSeconds(2.05f);
  EXPECT_TRUE(log.Contains("Cant find point to spawn unit"));
  // As with a card on cooldown, a failed attempt still uses up the gold, here without any unit to
  // follow.
  EXPECT_EQ(Enemy().CurrentGold(), 0);
  StepSeconds(1.f);
  EXPECT_EQ(EnemyUnits(), 0);
}

TEST_F(BaseAIHandlerTest, TheZoneIsPickedAtOnceAndAgainEveryPeriodBeforeAndDuringTheBattle) {
  engine::GameObject& farObject = Create("Far Zone");
  farObject.GetTransform().SetPosition({6.f, 0.f, 10.f});
  auto& far = farObject.AddComponent<game::UnitSpawnZone>();
  far.radiusInUnit = 1.f;
  far.selectionChanceForAI = 100000;  // nearly always picked (2 in 10,000 not)
  game::UnitStartSpawnZone* start = Enemy().spawnZoneSettings.startSpawnZone.Get();
  ASSERT_NE(start, nullptr);
  const game::UnitSpawnZone* home = start->ActiveZone();
  game::BaseAIHandler& handler = MakeHandler({Card("Dog")}, Phase(-1.f, 2));
  // The first pick is made in this step, while the home zone is the only choice, so its result
  // does not depend on chance.
  Step();
  EXPECT_EQ(handler.SpawnZone(), home) << "picked when the handler first runs";
  // Adding a zone does not disturb the current pick; it can be chosen only when the 20 s period is
  // over. 19 s is short of that and 20.1 s is past it.
  start->spawnZones.emplace_back(far);
  StepSeconds(19.f);
  EXPECT_EQ(handler.SpawnZone(), home);
  StepSeconds(1.1f);
  EXPECT_EQ(handler.SpawnZone(), &far) << "a new pick every ChangeSpawnLinePeriodDuration, also before the start";
}

TEST_F(BaseAIHandlerTest, ARebuiltDeckDropsGroupCardsItNoLongerHas) {
  game::BaseAIHandler& handler = MakeHandler({Card("Brute"), Card("Archer"), Card("Dog")}, Phase(-1.f, 2));
  state->RaiseGameStarted();
  Step();
  // After the rebuild index 2 points past the one-card deck, while index 0 now means the dog
  // instead of the brute. The group is not cleared, so old indices are checked only when their
  // turn comes.
  Running(handler).spawnGroup = {2, 0};
  handler.RebuildDeck({Card("Dog")});
  ASSERT_EQ(handler.Deck().size(), 1u);
  EXPECT_EQ(handler.DeckCooldown().size(), 2u);
  EXPECT_EQ(handler.UnitsCollidersSize().size(), 1u);
  Enemy().SetCurrentGold(2);
  StepSeconds(2.05f);
  EXPECT_EQ(Running(handler).spawnGroup, std::vector<int>{0}) << "index 2 dropped at its turn";
  EXPECT_EQ(Enemy().CurrentGold(), 2) << "dropping it costs nothing";
  // The next tick reaches index 0 and pays 2 for the dog. A dropped index therefore costs the bot
  // a whole tick, though no gold.
  StepSeconds(2.f);
  EXPECT_EQ(Enemy().CurrentGold(), 0);
  StepSeconds(0.5f);
  EXPECT_EQ(EnemyUnits(), 1) << "the dog of the new deck";
}

TEST_F(BaseAIHandlerTest, AnEmptyDeckMakesNoGroupAndNoTrouble) {
  game::BaseAIHandler& handler = MakeHandler({}, Phase(-1.f, 3));
  state->RaiseGameStarted();
  LogCapture log;
  StepSeconds(6.f);
  EXPECT_TRUE(Running(handler).spawnGroup.empty());
  // Any log record at all fails the test, and its message is shown as the reason. The 6 s cover
  // several ticks, each of which finds no card to put in a group.
  for (const auto& r : log.Records()) ADD_FAILURE() << r.message;
}

}  // namespace

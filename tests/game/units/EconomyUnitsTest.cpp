/*
 * Tests the units that bring in gold: mines that pay over time, miners that dig and carry gold
 * home, and neutrals that pay a bounty when killed. Gold is read from the faction's current amount
 * and from its ledger, which books income by source and counts what is lost at the cap. The miner
 * tests place the castle and step once before summoning, then follow the miner through its states.
 * Time passes through Step and StepSeconds, while orders, direct calls to Mine and kills are
 * checked straight away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/content/BattleBases.h"
#include "game/content/NeutralCards.h"
#include "game/core/SettingsLoader.h"
#include "game/economy/MinePlace.h"
#include "game/match/Faction.h"
#include "game/spawning/UnitCardSpawner.h"
#include "game/units/MineBuildingBehaviour.h"
#include "game/units/MinerUnitBehaviour.h"
#include "game/units/NeutralUnitBehaviour.h"
#include "game/units/UnitHealth.h"
#include "tests/support/UnitFixture.h"

namespace {

using game::Faction;
using game::Unit;

// A field with the player's castle (its gate is the delivery point), and
// helpers to build mines, summon miners and kill units.
class EconomyUnitsTest : public testing_support::UnitFixture {
 protected:
  // Both sides start from nothing, so the tests can compare gold with absolute amounts.
  EconomyUnitsTest() {
    Player().SetCurrentGold(0);
    Enemy().SetCurrentGold(0);
  }

  void PlaceCastle() { castle = game::AddMainBuilding(0, {0.f, 0.f, -12.f}, 0.f); }

  // Gives null for a missing mine. Comparing a miner's target with this alone would therefore also
  // pass if both were null.
  game::MinePlace* PlaceOf(Unit* mine) {
    return mine ? mine->GetGameObject().GetComponentInChildren<game::MinePlace>() : nullptr;
  }
  static game::MinerUnitBehaviour* MinerOf(Unit* unit) {
    return unit ? dynamic_cast<game::MinerUnitBehaviour*>(unit->GetBehaviour()) : nullptr;
  }
  // Deals one point more than the unit has left, so the blow is fatal at any health. The killer
  // may be null, which the bounty test uses for a death nobody is paid for.
  static void Kill(Unit* unit, Unit* killer) {
    game::UnitHealth* health = unit->Health();
    health->ApplyDamage(health->CurrentHealth() + 1.f, killer);
  }
  static int Cap() { return game::SettingsLoader::GetSettings().Global.MaxGold(); }

  game::BattleBase castle;
};

// MineTickIncome sets both the amount and the wait: with 3, three gold arrive every three seconds.
// Nothing is paid at 2.9 s, 3 by 3.1 s and 6 by 6.1 s.
TEST_F(EconomyUnitsTest, MinePaysItsTickIncomeEveryTickIncomeSecondsAndNothingOnceDestroyed) {
  Player().MineTickIncome = 3;
  Unit* mine = Spawn("Mine", Player(), {6.f, 0.f, -8.f});
  ASSERT_NE(mine, nullptr);
  StepSeconds(2.9f);
  EXPECT_EQ(Player().CurrentGold(), 0);
  StepSeconds(0.2f);
  EXPECT_EQ(Player().CurrentGold(), 3);
  StepSeconds(3.f);
  EXPECT_EQ(Player().CurrentGold(), 6);
  EXPECT_EQ(Player().goldLedger.Earned(game::GoldSource::Mines), 6);
  Kill(mine, nullptr);
  // Long enough for two more payments if the mine were still working.
  StepSeconds(6.f);
  EXPECT_EQ(Player().CurrentGold(), 6) << "a fallen mine pays nothing more";
}

// With an income of 1 the first payment falls within 1.1 s. It finds the faction full, so the gold
// stays at the cap and the ledger counts the one coin lost.
TEST_F(EconomyUnitsTest, MineAtTheCapKeepsTheFactionAtTheCapAndBooksTheLoss) {
  Player().MineTickIncome = 1;
  Player().SetCurrentGold(Cap());
  ASSERT_NE(Spawn("Mine", Player(), {6.f, 0.f, -8.f}), nullptr);
  StepSeconds(1.1f);
  EXPECT_EQ(Player().CurrentGold(), Cap());
  EXPECT_EQ(Player().goldLedger.capped, 1);
}

TEST_F(EconomyUnitsTest, MinerWalksToItsMineDigsAndDeliversTickIncomeAtTheGate) {
  PlaceCastle();
  Step();
  Player().MineTickIncome = 2;
  Unit* mine = Spawn("Mine", Player(), {6.f, 0.f, -6.f});
  Unit* miner = Spawn("Miner", Player(), {0.f, 0.f, -8.f});
  ASSERT_NE(MinerOf(miner), nullptr);
  EXPECT_EQ(Player().CountOfDiggers, 1);
  EXPECT_EQ(MinerOf(miner)->TargetMine.Get(), PlaceOf(mine));
  int mined = 0;
  // Runs until the first delivery is booked. The limit of 1800 steps makes a miner that never
  // delivers fail the test instead of hanging it.
  for (int i = 0; i < 60 * 30 && Player().goldLedger.Earned(game::GoldSource::Miners) == 0; ++i) {
    Step();
    if (MinerOf(miner)->CurrentState() == &MinerOf(miner)->States().Mining) ++mined;
  }
  EXPECT_GT(mined, 0) << "it dug before delivering";
  EXPECT_EQ(Player().goldLedger.Earned(game::GoldSource::Miners), 2) << "one delivery of MineTickIncome";
  // The loop ends on the very step of the delivery, so the miner must already have turned back to
  // its mine in that step.
  EXPECT_EQ(MinerOf(miner)->CurrentState(), &MinerOf(miner)->States().ApproachingMine) << "and back to work";
}

TEST_F(EconomyUnitsTest, MinerWithoutAMineIdlesAndFindsOneBuiltLater) {
  PlaceCastle();
  Step();
  Unit* miner = Spawn("Miner", Player(), {0.f, 0.f, -8.f});
  ASSERT_NE(MinerOf(miner), nullptr);
  StepSeconds(0.5f);
  EXPECT_EQ(MinerOf(miner)->CurrentState(), &MinerOf(miner)->States().Idle);
  Unit* mine = Spawn("Mine", Player(), {6.f, 0.f, -6.f});
  // An idle miner looks for a mine again at this interval. The extra 0.1 s makes sure one search
  // falls after the mine was built.
  StepSeconds(game::SettingsLoader::GetSettings().Global.findMineFrequency + 0.1f);
  EXPECT_EQ(MinerOf(miner)->TargetMine.Get(), PlaceOf(mine));
  EXPECT_EQ(MinerOf(miner)->CurrentState(), &MinerOf(miner)->States().ApproachingMine);
}

TEST_F(EconomyUnitsTest, SecondMinerToEnterMiningAtAOnePlaceMineGoesIdleAndTheFirstKeepsItsPlace) {
  PlaceCastle();
  Step();
  Unit* mine = Spawn("Mine", Player(), {6.f, 0.f, -6.f});
  // True marks a free place, so this leaves the mine with room for one miner.
  PlaceOf(mine)->slots.assign(1, true);
  game::MinerUnitBehaviour* first = MinerOf(Spawn("Miner", Player(), {5.f, 0.f, -8.f}));
  game::MinerUnitBehaviour* second = MinerOf(Spawn("Miner", Player(), {5.f, 0.f, -8.5f}));
  ASSERT_TRUE(first && second);
  // Calling Mine directly skips the walk and fixes who enters first. The first miner takes the one
  // place, and the second finds none and goes idle instead of waiting in the digging state.
  first->Mine();
  second->Mine();
  EXPECT_EQ(first->CurrentState(), &first->States().Mining);
  EXPECT_EQ(second->CurrentState(), &second->States().Idle);
  EXPECT_FALSE(PlaceOf(mine)->HasPlace()) << "the first keeps its place";
}

TEST_F(EconomyUnitsTest, MinerKilledWhileDiggingDeliversNothingFreesItsPlaceAndCountsDownOnce) {
  PlaceCastle();
  Step();
  Unit* mine = Spawn("Mine", Player(), {6.f, 0.f, -6.f});
  Unit* minerUnit = Spawn("Miner", Player(), {5.f, 0.f, -8.f});
  game::MinerUnitBehaviour* miner = MinerOf(minerUnit);
  ASSERT_NE(miner, nullptr);
  miner->Mine();
  ASSERT_EQ(miner->CurrentState(), &miner->States().Mining);
  ASSERT_EQ(Player().CountOfDiggers, 1);
  Kill(minerUnit, nullptr);
  // The second blow hits a unit that is already dead. The digger count must stay at 0 and not fall
  // to -1.
  Kill(minerUnit, nullptr);
  EXPECT_EQ(Player().CountOfDiggers, 0);
  EXPECT_TRUE(PlaceOf(mine)->slots[0]) << "its working place is free again";
  // Waits well past the end of the dig, so a delivery left pending by the dead miner would have
  // time to show.
  StepSeconds(miner->miningTime + 20.f);
  EXPECT_EQ(Player().goldLedger.Earned(game::GoldSource::Miners), 0) << "no gold from a dead miner";
  EXPECT_EQ(Player().CountOfDiggers, 0);
}

TEST_F(EconomyUnitsTest, TheMinerToggleSendsMinersHomeToWaitAndBackToWork) {
  PlaceCastle();
  Step();
  Unit* mine = Spawn("Mine", Player(), {6.f, 0.f, -6.f});
  game::MinerUnitBehaviour* miner = MinerOf(Spawn("Miner", Player(), {5.f, 0.f, -8.f}));
  ASSERT_NE(miner, nullptr);
  miner->Mine();
  // The order takes effect at once: the miner leaves the digging state and gives up its place
  // before any step is run.
  game::MinerUnitBehaviour::OrderAll(Player(), true);
  EXPECT_EQ(miner->CurrentState(), &miner->States().ToBaseState);
  EXPECT_TRUE(PlaceOf(mine)->HasPlace()) << "its place is given back";
  // Time for the walk home. Arriving after an interrupted dig must book no gold.
  StepSeconds(15.f);
  EXPECT_EQ(miner->CurrentState(), &miner->States().Idle) << "home, waiting";
  EXPECT_EQ(Player().goldLedger.Earned(game::GoldSource::Miners), 0) << "a trip cut short carries nothing";
  game::MinerUnitBehaviour::OrderAll(Player(), false);
  EXPECT_EQ(miner->CurrentState(), &miner->States().ApproachingMine);
  EXPECT_EQ(miner->TargetMine.Get(), PlaceOf(mine));
}

TEST_F(EconomyUnitsTest, NeutralPaysItsBountyToTheKillersSideUpToTheCapAndNobodyWithoutAKiller) {
  struct Case {
    const char* name;
    bool killer;
    int startGold;
    int expected;
  };
  Unit* archer = Spawn("Archer", Player(), {0.f, 0.f, -10.f});
  ASSERT_NE(archer, nullptr);
  // The wild dog is worth 5. Starting 2 below the cap, the sum would end 3 above it, so the result
  // is held at the cap.
  for (const Case& c : {Case{"an arrow pays the archer's side", true, 0, 5},
                        Case{"never above the cap", true, Cap() - 2, Cap()},
                        Case{"an explosion pays nobody", false, 0, 0}}) {
    // The neutral is spawned under the enemy faction, so the enemy's gold is checked too: the
    // bounty goes by the killer's side and not by the faction that owned the neutral.
    Unit* neutral = game::UnitCardSpawner::SpawnReturn(game::NeutralCards::WildDog(), Enemy(), {4.f, 0.f, 0.f});
    ASSERT_NE(neutral, nullptr) << c.name;
    ASSERT_NE(dynamic_cast<game::NeutralUnitBehaviour*>(neutral->GetBehaviour()), nullptr);
    Step();
    // Set after the Step and right before the kill, so the bounty is the one thing that can change
    // the amounts being checked.
    Player().SetCurrentGold(c.startGold);
    Enemy().SetCurrentGold(0);
    Kill(neutral, c.killer ? archer : nullptr);
    EXPECT_EQ(Player().CurrentGold(), c.expected) << c.name;
    EXPECT_EQ(Enemy().CurrentGold(), 0) << c.name;
  }
}

}  // namespace

/*
 * Checks the gold rules of a faction: additions stop at a cap, spending needs enough gold, and bad
 * amounts are logged and change nothing. Tests listen to GoldChanged as well as reading the
 * balance, since the order and number of reports matter too. SetCurrentGold reports as well, so a
 * test sets the balance before it starts watching or clears the list afterwards.
 */
#include "game/economy/EconomicsHandler.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/game/economy/EconomyTestSupport.h"

namespace {

using engine::LogLevel;
using game::EconomicsHandler;
using testing_support::LogCapture;

class EconomicsHandlerTest : public economy_tests::EconomyTest {
 protected:
  EconomicsHandlerTest() { SetParameters({{"MaxMana_DefaultPreset", 10.f}}); }
};

TEST_F(EconomicsHandlerTest, ACappedAdditionReportsTheSumAndThenTheCap) {
  // 9 + 3 is reported as 12 first and then as the cap of 10, so a listener may briefly see more
  // than the cap.
  F(0).SetCurrentGold(9);
  std::vector<int>& gold = WatchGold(0);
  EconomicsHandler::TryAdd(3, F(0));
  EXPECT_EQ(gold, (std::vector<int>{12, 10}));
  EXPECT_EQ(F(0).CurrentGold(), 10);

  gold.clear();
  F(0).SetCurrentGold(2);
  gold.clear();
  EconomicsHandler::TryAdd(8, F(0));
  EXPECT_EQ(gold, (std::vector<int>{10})) << "reaching the cap exactly reports once";
}

TEST_F(EconomicsHandlerTest, AHugeAdditionIsCappedWithoutOverflow) {
  F(0).SetCurrentGold(5);
  // 5 plus the largest int does not fit in an int, so the cap has to be applied without forming
  // that sum.
  EconomicsHandler::TryAdd(std::numeric_limits<int>::max(), F(0));
  EXPECT_EQ(F(0).CurrentGold(), 10);
}

TEST_F(EconomicsHandlerTest, ANonPositiveAdditionIsLoggedAndChangesNothing) {
  for (int amount : {0, -4}) {
    F(1).SetCurrentGold(6);
    std::vector<int>& gold = WatchGold(1);
    LogCapture log;
    EconomicsHandler::TryAdd(amount, F(1));
    EXPECT_TRUE(log.Contains("Trying to add minus or zero exception")) << amount;
    EXPECT_TRUE(gold.empty()) << amount;
    EXPECT_EQ(F(1).CurrentGold(), 6) << amount;
  }
}

TEST_F(EconomicsHandlerTest, SpendingNeedsAtLeastTheCost) {
  struct Case {
    int gold;
    int cost;
    bool spent;
    int left;
    std::vector<int> reported;
  };
  const Case cases[] = {
      {5, 5, true, 0, {0}},  // exactly what one has
      {4, 5, false, 4, {}},  // one short: nothing changes, nothing raised
      {9, 3, true, 6, {6}},
      {0, 0, true, 0, {0}},  // a free card still raises GoldChanged
  };
  for (const Case& c : cases) {
    F(0).SetCurrentGold(c.gold);
    // Drops the previous pass's watcher, so only the new list hears this pass.
    connections.clear();
    std::vector<int>& gold = WatchGold(0);
    EXPECT_EQ(EconomicsHandler::CanSpend(c.cost, F(0)), c.spent) << c.gold << " gold, cost " << c.cost;
    EXPECT_TRUE(gold.empty()) << "CanSpend only asks";
    LogCapture log;
    EXPECT_EQ(EconomicsHandler::TrySpend(c.cost, F(0)), c.spent) << c.gold << " gold, cost " << c.cost;
    EXPECT_EQ(F(0).CurrentGold(), c.left);
    EXPECT_EQ(gold, c.reported);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a refusal is silent";
  }
}

TEST_F(EconomicsHandlerTest, ANegativeCostIsLoggedAndRefused) {
  F(0).SetCurrentGold(3);
  LogCapture log;
  EXPECT_FALSE(EconomicsHandler::CanSpend(-1, F(0)));
  EXPECT_FALSE(EconomicsHandler::TrySpend(-1, F(0)));
  EXPECT_EQ(F(0).CurrentGold(), 3) << "a negative spending must not mint gold";
  // One error for each of the two calls, so TrySpend does not log the same refusal twice.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("Trying to reduce <0 exception"));
}

TEST_F(EconomicsHandlerTest, TheBankGivesEveryFactionItsStartGoldWhenItFirstRuns) {
  F(0).StartGold = 7;
  F(1).StartGold = 0;
  // Start gold replaces the balance and is not added to it: the 4 held here ends as 0.
  F(1).SetCurrentGold(4);
  Create("Economics").AddComponent<EconomicsHandler>();
  EXPECT_EQ(F(0).CurrentGold(), 0) << "not before it first runs";
  Step();
  EXPECT_EQ(F(0).CurrentGold(), 7);
  EXPECT_EQ(F(1).CurrentGold(), 0);
  EXPECT_NE(EconomicsHandler::Instance(), nullptr);
}

}  // namespace

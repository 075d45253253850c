/*
 * Checks the income of a battle by moving the clock in steps and reading the factions' gold. On
 * its first frame the component writes the default interval and amount to both factions; after the
 * start signal it pays each faction on its own timer and shortens the intervals every ten seconds.
 * Changes to a faction's income must therefore come after CreateDispencer, or that first frame
 * overwrites them. The end of the battle and the loss of the component both stop the payments.
 */
#include "game/economy/GoldDispencer.h"

#include <gtest/gtest.h>

#include "game/economy/EconomicsHandler.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace {

using engine::LogLevel;
using game::GoldDispencer;
using testing_support::LogCapture;

class GoldDispencerTest : public economy_tests::EconomyTest {
 protected:
  GoldDispencerTest() {
    // The defaults behind the sums below: 3 gold every 2 seconds, intervals 10 percent shorter per
    // speed-up, and a cap of 1000 that these payments stay far below.
    SetParameters({{"MaxMana_DefaultPreset", 1000.f},
                   {"ManaRegenDuration_DefaultPreset", 2.f},
                   {"ManaRegenAmount_DefaultPreset", 3.f},
                   {"KingsMode_increaseSpeed", 10.f}});
  }
  // The dispenser after its first frame, before the battle starts.
  GoldDispencer& CreateDispencer() {
    GoldDispencer& d = Create("Gold").AddComponent<GoldDispencer>();
    Step();
    return d;
  }
};

TEST_F(GoldDispencerTest, FirstRunWritesTheDefaultIncomeAndTheKingsMode) {
  F(0).GoldRegenerationAmount = 9;  // what the scene setup wrote for its mode
  F(1).GoldRegenerationDuration = 5.f;
  GoldDispencer& d = CreateDispencer();
  for (int i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(F(i).GoldRegenerationDuration, 2.f);
    EXPECT_EQ(F(i).GoldRegenerationAmount, 3);
  }
  EXPECT_EQ(d.Mode(), game::GameMode::KingsMode);
  EXPECT_FLOAT_EQ(GoldDispencer::IncreaseGainSpeedValue(game::GameMode::KingsMode), 10.f);
}

TEST_F(GoldDispencerTest, PaysEachFactionOneIntervalAfterTheStartAndEveryIntervalAfter) {
  CreateDispencer();
  StepSeconds(5.f);
  EXPECT_EQ(F(0).CurrentGold(), 0) << "no income before the battle starts";
  state->RaiseGameStarted();
  StepSeconds(1.9f);
  EXPECT_EQ(F(0).CurrentGold(), 0);
  StepSeconds(0.2f);
  EXPECT_EQ(F(0).CurrentGold(), 3);
  EXPECT_EQ(F(1).CurrentGold(), 3);
  // Set at 2.1 s, while the wait that ends at 4 s is already running. Faction 1 is paid at 4 s and
  // then at 5 s, reaching 9; faction 0 has its next payment at 6 s.
  F(1).GoldRegenerationDuration = 1.f;  // takes effect from the next wait
  StepSeconds(2.f);
  EXPECT_EQ(F(0).CurrentGold(), 6);
  EXPECT_EQ(F(1).CurrentGold(), 6) << "the running 2 s wait is not cut short";
  StepSeconds(1.f);
  EXPECT_EQ(F(1).CurrentGold(), 9);
  EXPECT_EQ(F(0).CurrentGold(), 6);
}

TEST_F(GoldDispencerTest, EveryTenSecondsTheIntervalsShortenByThePercentage) {
  CreateDispencer();
  state->RaiseGameStarted();
  StepSeconds(9.9f);
  EXPECT_FLOAT_EQ(F(0).GoldRegenerationDuration, 2.f);
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(F(0).GoldRegenerationDuration, 1.8f);
  EXPECT_FLOAT_EQ(F(1).GoldRegenerationDuration, 1.8f);
  // The cut compounds: 10 percent off 2 gives 1.8, and 10 percent off 1.8 gives 1.62.
  StepSeconds(10.f);
  EXPECT_FLOAT_EQ(F(0).GoldRegenerationDuration, 1.62f);
}

TEST_F(GoldDispencerTest, AnIntervalBelowTheFloorEndsTheStepForLaterFactions) {
  GoldDispencer& d = CreateDispencer();
  struct Case {
    float first, second;
    float firstAfter, secondAfter;
  };
  const Case cases[] = {
      {0.19f, 2.f, 0.19f, 2.f},   // faction 0 below the floor: faction 1 is skipped too
      {2.f, 0.19f, 1.8f, 0.19f},  // faction 1 below the floor: faction 0 still shortened
      {0.2f, 1.f, 0.18f, 0.9f},   // exactly the floor is still shortened
  };
  // The battle has not started, so no timer interferes and each call is one speed-up step. The
  // factions are handled in order, and the first interval under 0.2 ends the step.
  for (const Case& c : cases) {
    F(0).GoldRegenerationDuration = c.first;
    F(1).GoldRegenerationDuration = c.second;
    d.IncreaseSpeed();
    EXPECT_FLOAT_EQ(F(0).GoldRegenerationDuration, c.firstAfter);
    EXPECT_FLOAT_EQ(F(1).GoldRegenerationDuration, c.secondAfter);
  }
}

TEST_F(GoldDispencerTest, AMissingPercentageKeepsTheIntervalsAndIsLogged) {
  SetParameters({{"MaxMana_DefaultPreset", 1000.f},
                 {"ManaRegenDuration_DefaultPreset", 2.f},
                 {"ManaRegenAmount_DefaultPreset", 3.f}});
  CreateDispencer();
  LogCapture log;
  state->RaiseGameStarted();
  // Long enough for two speed-ups, at 10 s and 20 s, neither of which may change the intervals.
  StepSeconds(20.5f);
  EXPECT_FLOAT_EQ(F(0).GoldRegenerationDuration, 2.f);
  EXPECT_FLOAT_EQ(F(1).GoldRegenerationDuration, 2.f);
  EXPECT_TRUE(log.Contains("KingsMode_increaseSpeed"));
}

TEST_F(GoldDispencerTest, AZeroPaymentIsLoggedOnceAnIntervalAndPaysNothing) {
  SetParameters({{"MaxMana_DefaultPreset", 1000.f},
                 {"ManaRegenDuration_DefaultPreset", 2.f},
                 {"ManaRegenAmount_DefaultPreset", 0.f},
                 {"KingsMode_increaseSpeed", 0.f}});
  CreateDispencer();
  LogCapture log;
  state->RaiseGameStarted();
  StepSeconds(4.1f);
  int zeroAdds = 0;
  for (const auto& r : log.Records()) zeroAdds += r.message == "Trying to add minus or zero exception";
  EXPECT_EQ(zeroAdds, 4) << "two factions, two intervals";
  EXPECT_EQ(F(0).CurrentGold(), 0);
}

TEST_F(GoldDispencerTest, PaymentsKeepToTheCap) {
  SetParameters({{"MaxMana_DefaultPreset", 5.f},
                 {"ManaRegenDuration_DefaultPreset", 1.f},
                 {"ManaRegenAmount_DefaultPreset", 2.f},
                 {"KingsMode_increaseSpeed", 0.f}});
  CreateDispencer();
  state->RaiseGameStarted();
  // Payments of 2 bring 2, then 4, then 6 cut to 5, and the rest of the ten seconds adds nothing.
  StepSeconds(10.f);
  EXPECT_EQ(F(0).CurrentGold(), 5);
}

TEST_F(GoldDispencerTest, GoldStopsCountingOnceTheBattleEndsAndStopsWithTheComponent) {
  GoldDispencer& d = CreateDispencer();
  state->RaiseGameStarted();
  StepSeconds(2.1f);
  EXPECT_EQ(F(0).CurrentGold(), 3);
  state->RaiseGameEnded(F(1));
  // Spans several payment times and the ten-second speed-up, so anything still running would show.
  StepSeconds(12.f);
  EXPECT_EQ(F(0).CurrentGold(), 3) << "the winner's gold stands still behind the result";
  EXPECT_EQ(F(1).CurrentGold(), 3);
  EXPECT_FLOAT_EQ(F(0).GoldRegenerationDuration, 2.f) << "nor does the income quicken";
  F(0).GoldRegenerationAmount = 3;
  engine::GameObject::Destroy(d.GetGameObject());
  StepSeconds(4.f);
  EXPECT_EQ(F(0).CurrentGold(), 3);
  EXPECT_EQ(GoldDispencer::Instance(), nullptr);
}

TEST_F(GoldDispencerTest, ADisabledDispencerNoLongerHearsTheStart) {
  GoldDispencer& d = CreateDispencer();
  // Disabling drops the listener for the start signal, and enabling again does not bring it back,
  // so 3 s pass without the payment due at 2 s.
  d.SetEnabled(false);
  d.SetEnabled(true);
  state->RaiseGameStarted();
  StepSeconds(3.f);
  EXPECT_EQ(F(0).CurrentGold(), 0);
}

TEST_F(GoldDispencerTest, AFactionGoneMidBattleStopsOnlyItsOwnLoop) {
  CreateDispencer();
  state->RaiseGameStarted();
  // Destroyed while its loop is waiting for the first payment. That loop has to cope when it
  // wakes, and faction 0 is still paid at 2 s and 4 s.
  factions[1].reset();
  StepSeconds(4.1f);
  EXPECT_EQ(F(0).CurrentGold(), 6);
}

}  // namespace

/*
 * Follows the autopilot's economy through the loss of a mine. The fixture gives it one ore
 * deposit, both cards and a limit of one mine, then starts the battle. The test steps time with
 * plentiful gold, fells the mine and checks that a new one is raised without extra miners.
 */
#include "game/ai/AutopilotEconomy.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "game/spawning/OreDeposit.h"
#include "game/units/MineBuildingBehaviour.h"
#include "game/units/UnitHealth.h"
#include "tests/game/ai/AiTestSupport.h"

namespace {

// The autopilot's mine on a deposit beside the player's zone, with gold to spare.
class AutopilotEconomyTest : public ai_tests::AiFixture {
 protected:
  AutopilotEconomyTest() {
    engine::GameObject& deposit = Create("Deposit");
    deposit.GetTransform().SetPosition({6.f, 0.f, -10.f});
    deposit.AddComponent<game::OreDeposit>().ownerFactionID = Player().ID;
    economy = &Create("Economy").AddComponent<game::AutopilotEconomy>();
    economy->faction = Player();
    economy->mineCard = Card("Mine");
    economy->minerCard = Card("Miner");
    // With a limit of one, a second mine can be raised only if the fallen one stops counting.
    economy->maxMines = 1;
    Step();
    state->RaiseGameStarted();
  }

  // Gold is set back to 50 every half second, so income never limits the result; 8 s takes 16
  // rounds.
  void StepWithGold(float seconds) {
    for (float t = 0.f; t < seconds; t += 0.5f) {
      Player().SetCurrentGold(50);
      StepSeconds(0.5f);
    }
  }
  // Looks the mines up in the scene instead of asking the economy, which gives its counter
  // something independent to be checked against. Mines that are dead or belong to another faction
  // are left out.
  std::vector<game::MineBuildingBehaviour*> StandingMines() {
    std::vector<game::MineBuildingBehaviour*> found, standing;
    const engine::Scene& scene = engine.ActiveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) scene.Root(i).GetComponentsInChildren(found);
    for (game::MineBuildingBehaviour* mine : found) {
      const game::Unit* unit = mine->UnitContainer();
      if (unit && unit->GetFaction() == &Player() && unit->Health() && unit->Health()->IsAlive()) {
        standing.push_back(mine);
      }
    }
    return standing;
  }

  game::AutopilotEconomy* economy = nullptr;
};

// A fallen mine frees its working places: the miners it had are enough for the
// mine raised in its stead, and no more are summoned than the standing mine holds.
TEST_F(AutopilotEconomyTest, AFallenMineNoLongerCountsForItsMiners) {
  StepWithGold(8.f);
  ASSERT_EQ(StandingMines().size(), 1u);
  EXPECT_EQ(economy->MinesRaised(), 1);
  EXPECT_EQ(Player().CountOfDiggers, economy->minersPerMine) << "the mine's working places filled";

  game::Unit& mine = *StandingMines().front()->UnitContainer();
  // Twice the full health fells the mine in one blow. No step follows before the next check, so
  // the count has to drop within this call.
  mine.Health()->ApplyDamage(mine.Health()->MaxHP() * 2.f, nullptr);
  EXPECT_EQ(economy->MinesRaised(), 0) << "the fall is counted at once";
  StepWithGold(12.f);
  EXPECT_EQ(Player().MineCount(), 1) << "a mine raised on the freed deposit";
  EXPECT_EQ(economy->MinesRaised(), 1);
  EXPECT_EQ(Player().CountOfDiggers, economy->minersPerMine) << "no miners beyond the standing mine's places";
}

}  // namespace

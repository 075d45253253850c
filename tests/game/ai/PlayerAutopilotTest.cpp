/*
 * Checks that the autopilot lets a bot handler play for the player's own faction. Attach returns
 * the handler bound to that faction and its deck, or null with a logged message when the faction
 * has no controller root. The handler may be attached before or after the game start is raised,
 * and it is disabled when the game ends.
 */
#include "game/ai/PlayerAutopilot.h"

#include <gtest/gtest.h>

#include "game/ai/BaseAIHandler.h"
#include "tests/game/ai/AiTestSupport.h"

namespace {

class PlayerAutopilotTest : public ai_tests::AiFixture {};

TEST_F(PlayerAutopilotTest, ThePlayersSidePlaysItsOwnDeckIntoItsOwnZone) {
  Player().deck = {Card("Swordsman"), Card("Archer")};
  game::BaseAIHandler* pilot = game::PlayerAutopilot::Attach(Player());
  ASSERT_NE(pilot, nullptr);
  EXPECT_EQ(pilot->GetFaction(), &Player());
  ASSERT_EQ(pilot->Deck().size(), 2u);
  EXPECT_EQ(pilot->Deck()[0].card, Player().deck[0]) << "the player's own cards, not copies";
  state->RaiseGameStarted();
  Player().SetCurrentGold(30);
  StepSeconds(2.6f);
  ASSERT_EQ(Player().CombatUnitsCount(), 1);
  Player().ForEachUnit([](game::FactionUnit& unit) {
    // The zone is a circle of radius 2 around x 0, z -10. A unit at (1, -9) lies 1.41 from the
    // centre and passes.
    const engine::Vec3 p = unit.GetTransform().Position();
    EXPECT_LE(std::hypot(p.x, p.z + 10.f), 2.f + 1e-3f) << "inside the player's zone";
  });
  EXPECT_EQ(Enemy().CombatUnitsCount(), 0);
  state->RaiseGameEnded(Enemy());
  EXPECT_FALSE(pilot->IsEnable());
}

TEST_F(PlayerAutopilotTest, AttachedAfterTheStartItPlaysAtOnce) {
  Player().deck = {Card("Dog")};
  state->RaiseGameStarted();
  game::BaseAIHandler* pilot = game::PlayerAutopilot::Attach(Player());
  ASSERT_NE(pilot, nullptr);
  EXPECT_TRUE(pilot->IsEnable());
}

TEST_F(PlayerAutopilotTest, AFactionWithoutAControllerIsRefused) {
  game::Faction loose;
  testing_support::LogCapture log;
  EXPECT_EQ(game::PlayerAutopilot::Attach(loose), nullptr);
  EXPECT_TRUE(log.Contains("has no controller root"));
}

}  // namespace

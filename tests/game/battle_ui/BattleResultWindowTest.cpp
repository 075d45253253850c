/*
 * Checks the window shown after a battle: how its XP bar moves across a level boundary, which
 * reward tiles it shows and how the end title leads to it. Tests write a level and XP count into
 * the store, call ShowResult and then sample the bar frame by frame. The profile changes at once
 * while the bar catches up over the following seconds, so the two are compared only at the end of
 * the animation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/battle_ui/BattleResultWindow.h"
#include "game/battle_ui/ResultReward.h"
#include "game/battle_ui/TitleSwitcher.h"
#include "game/battle_ui/UiImageFillContainer.h"
#include "game/camera/BattleTitles.h"
#include "game/content/BattleResultScreen.h"
#include "game/content/GameContent.h"
#include "game/content/GameSystems.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/core/GameSettings.h"
#include "game/profile/PlayerDataStorageHandler.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

using game::PlayerDataStorageHandler;

// The result window on its own: the balance table's XP requirements, a
// profile staged around a level boundary, the bar's fill sampled each frame.
class BattleResultWindowTest : public game_tests::GameTest {
 protected:
  BattleResultWindowTest() {
    game::RegisterGameContent();
    game::GameSystems::Install(engine);
    // Req reads the level requirements of the balance table, so the table has to be there before a
    // test stages any XP.
    game::EnsureBalanceTable();
    game::ApplicationEnterPoint::DisableTutorial();
    m_window = &game::BuildBattleResultScreen(engine.ActiveScene());
    Step();
  }
  static int Req(int level) { return PlayerDataStorageHandler::LevelProgressRequirement()[static_cast<std::size_t>(level)]; }
  // Level and XP are stored separately and nothing here reconciles them, so the caller must pass a
  // pair that fits together. XP is a running total: level 2 begins at Req(2), not at zero.
  static void StageXp(int level, int xp) {
    Store().SetInt(PlayerDataStorageHandler::CurrentLevelSaveId, level);
    Store().SetInt(PlayerDataStorageHandler::CurrentXpCountSaveId, xp);
  }
  float Fill() const { return m_window->playerXpProgress->image->FillAmount(); }
  // Every fill the bar shows over `seconds`.
  std::vector<float> WatchFill(float seconds) {
    std::vector<float> fills;
    // Samples are taken after each step, so the fill before the first frame is not among them. A
    // positive duration is needed, as callers read fills.back().
    for (float t = 0.f; t < seconds; t += kFrame) {
      Step();
      fills.push_back(Fill());
    }
    return fills;
  }

  game::BattleResultWindow* m_window = nullptr;
};

TEST_F(BattleResultWindowTest, AVictoryAcrossALevelFillsTheBarThenStartsTheNewOne) {
  StageXp(1, Req(2) - 5);  // any XP roll crosses into level 2
  m_window->ShowResult(true);
  ASSERT_EQ(PlayerDataStorageHandler::PlayerLevel(), 2);
  // Read before any frame runs: the profile is already at level 2, yet the bar must still show the
  // old, nearly full level 1.
  const float start = Fill();
  const std::vector<float> fills = WatchFill(12.f);
  const auto full = std::find_if(fills.begin(), fills.end(), [](float f) { return f >= 0.999f; });
  ASSERT_NE(full, fills.end()) << "the old level fills up";
  // At 60 frames a second the pause spans about 60 samples; 55 leaves a little slack.
  EXPECT_GT(std::distance(fills.begin(), full), 55) << "after a second's pause";
  // The search starts at the full sample, so an empty bar counts only if it comes afterwards.
  EXPECT_NE(std::find_if(full, fills.end(), [](float f) { return f <= 0.001f; }), fills.end()) << "then starts empty";
  EXPECT_NEAR(fills.back(), PlayerDataStorageHandler::CurrentXpProgress(), 1e-4f);
  EXPECT_GT(start, 0.9f) << "the bar first shows the XP before the reward";
  ASSERT_EQ(m_window->Tiles().size(), 3u);
}

TEST_F(BattleResultWindowTest, ADefeatBelowTheLevelDrainsTheBarThenShowsTheLowerLevel) {
  // One point above the boundary, so a loss of two or more drops the profile to level 1. The bar
  // then runs the other way, empty first and full next.
  StageXp(2, Req(2) + 1);
  m_window->ShowResult(false);
  ASSERT_EQ(PlayerDataStorageHandler::PlayerLevel(), 1) << "the loss takes the level";
  const std::vector<float> fills = WatchFill(12.f);
  const auto empty = std::find_if(fills.begin(), fills.end(), [](float f) { return f <= 0.001f; });
  ASSERT_NE(empty, fills.end());
  EXPECT_NE(std::find_if(empty, fills.end(), [](float f) { return f >= 0.999f; }), fills.end());
  EXPECT_NEAR(fills.back(), PlayerDataStorageHandler::CurrentXpProgress(), 1e-4f);
  ASSERT_EQ(m_window->Tiles().size(), 1u);
  EXPECT_EQ(m_window->Tiles()[0]->ShownType(), game::ChestRewardType::XpReward);
  EXPECT_LT(m_window->Results()[0].Amount, 0) << "the tile shows the loss";
}

TEST_F(BattleResultWindowTest, TheTitlesComeAndGoAndTheEndTitleLeadsToOneResult) {
  game::TitleSwitcher& titles = *m_window->titleSwitcher.Get();
  game::BattleTitles::ShowStartTitle();
  Step();
  EXPECT_TRUE(titles.startTitle->ActiveSelf());
  // The three phases run one after another, so their sum is the title's whole time on screen; the
  // extra 0.1 s steps past its end.
  StepSeconds(titles.durationOfAppearance + titles.delayUntilDisappearance + titles.durationOfDisappearance + 0.1f);
  EXPECT_FALSE(titles.startTitle->ActiveSelf());

  game::BattleTitles::ShowEndTitle(true);
  game::BattleTitles::ShowEndTitle(true);  // asked twice, paid once
  Step();
  EXPECT_TRUE(titles.battleOverTitle->ActiveSelf());
  EXPECT_FALSE(m_window->Shown());
  StepSeconds(titles.durationOfAppearance + titles.delayUntilDisappearance + titles.durationOfDisappearance + 0.1f);
  EXPECT_TRUE(m_window->Shown());
  // A second result from the repeated request would make this 2.
  EXPECT_EQ(PlayerDataStorageHandler::WinTotal(), 1);
}

TEST_F(BattleResultWindowTest, ClaimingAfterTheFirstTutorialBattleMovesToTheMenuTutorial) {
  // The fixture turned the tutorial off, so it is started again before the result is shown and
  // claimed.
  game::ApplicationEnterPoint::StartTutorial();
  m_window->ShowResult(true);
  m_window->ClaimButton();
  EXPECT_TRUE(game::GameSettings::IsTutorialMenuStage());
}

}  // namespace

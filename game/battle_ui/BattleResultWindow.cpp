/*
 * Takes a battle from its end title to the way back to the menu. An end title request records the
 * outcome and plays the title, whose callback opens the window, grants the rewards and lays them
 * out as tiles. Level and XP are read before the grant and again after it, so the bar can run from
 * the old values to the new. m_resultShown holds end title requests to one result, and m_claimed
 * holds claiming to one scene load.
 */
#include "game/battle_ui/BattleResultWindow.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/ResultReward.h"
#include "game/battle_ui/TitleSwitcher.h"
#include "game/battle_ui/UiImageFillContainer.h"
#include "game/core/UiIntContainer.h"
#include "game/core/UiValueContainer.h"
#include "game/camera/BattleTitles.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/core/GameSettings.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/SceneNames.h"
#include "game/profile/BattleRewards.h"
#include "game/profile/PlayerDataStorageHandler.h"

namespace game {
namespace {

// An unbound reference is skipped, so a window may leave parts out.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->GetGameObject().SetActive(shown);
}

}  // namespace

void BattleResultWindow::OnEnable() {
  m_startTitle = BattleTitles::StartTitleRequested().Connect([this] { ShowStartTitle(); });
  m_endTitle = BattleTitles::EndTitleRequested().Connect([this](bool isWin) { ShowEndTitle(isWin); });
}

void BattleResultWindow::OnDisable() {
  m_startTitle.Disconnect();
  m_endTitle.Disconnect();
}

void BattleResultWindow::Start() {
  SetShown(window, false);
  for (const engine::Ref<engine::Button>& claim : {claimButtonWin, claimButtonLose}) {
    engine::Button* button = claim.Get();
    if (!button) continue;
    // The listener holds a Ref instead of this, so a click that comes after the window is gone
    // does nothing.
    engine::Ref<BattleResultWindow> self = *this;
    button->onClick.Add([self] {
      if (BattleResultWindow* w = self.Get()) w->ClaimButton();
    });
  }
}

// Without a title switcher the callback runs at once, so a caller waiting for the title still goes
// on.
void BattleResultWindow::ShowStartTitle(std::function<void()> onStartTitleShowed) {
  if (TitleSwitcher* titles = titleSwitcher.Get()) {
    titles->ShowSummonTitle(std::move(onStartTitleShowed));
  } else if (onStartTitleShowed) {
    onStartTitleShowed();
  }
}

void BattleResultWindow::ShowEndTitle(bool isWin) {
  if (m_resultShown) return;  // one result per battle
  m_resultShown = true;
  isPlayerWin = isWin;
  engine::Ref<BattleResultWindow> self = *this;
  auto onEndTitleShowed = [self] {
    if (BattleResultWindow* w = self.Get()) w->ShowResult(w->isPlayerWin);
  };
  if (TitleSwitcher* titles = titleSwitcher.Get()) {
    titles->ShowBattleOverTitle(onEndTitleShowed);
  } else {
    onEndTitleShowed();
  }
}

// Each call grants rewards. The once-per-battle check sits in ShowEndTitle, and setting the flag
// here makes a later end title request do nothing.
void BattleResultWindow::ShowResult(bool win) {
  m_resultShown = true;
  isPlayerWin = win;
  SetShown(window, true);
  SetShown(winLabel, win);
  SetShown(loseLabel, !win);
  SetShown(claimButtonWin, win);
  SetShown(claimButtonLose, !win);
  // Must come before the grant: it puts the old level and XP on screen and keeps the old level for
  // SetupXp to compare with.
  PreSetupXp();
  m_results = win ? BattleRewards::GrantVictory() : BattleRewards::GrantDefeat();
  CreateAllResults(m_results);
  ShowStreak();
  SetupXp();
  engine::Log::Info(fmt::format("Battle result: {}, {} rewards saved", win ? "victory" : "defeat", m_results.size()));
}

bool BattleResultWindow::Shown() const {
  const engine::GameObject* w = window.Get();
  return w && w->ActiveSelf();
}

void BattleResultWindow::PreSetupXp() {
  if (UiIntContainer* level = playerLevel.Get()) level->SetValue(PlayerDataStorageHandler::PlayerLevelMenu());
  if (UiValueContainer* xp = playerXp.Get()) xp->SetValue(PlayerDataStorageHandler::CurrentXpProgressText());
  if (UiImageFillContainer* fill = playerXpProgress.Get()) {
    fill->SetFillImmediately(PlayerDataStorageHandler::CurrentXpProgress());
  }
  currentLevel = PlayerDataStorageHandler::PlayerLevel();
}

void BattleResultWindow::CreateAllResults(const std::vector<RewardResult>& results) {
  engine::GameObject* parent = root.Get();
  // A missing parent or template costs only the tiles; the rewards are already granted and stay in
  // m_results.
  if (!parent || !vertical || !horizontal || !rewardTemplate) return;
  engine::GameObject& column = vertical(*parent);
  activeVertical = column;
  engine::GameObject* row = &horizontal(column);
  for (std::size_t i = 0; i < results.size(); ++i) {
    // Starts a new row before tiles 5, 10 and so on, so 12 results make rows of 5, 5 and 2. The i
    // > 0 test keeps tile 0 in the row made above, which would otherwise stay empty.
    if (i > 0 && i % TilesPerRow == 0) row = &horizontal(column);
    ResultReward& tile = rewardTemplate(*row);
    tile.Show(results[i].Type, results[i].Amount);
    m_tiles.push_back(tile);
  }
}

void BattleResultWindow::ShowStreak() {
  engine::Text* label = streakLabel.Get();
  if (!label) return;
  const int streak = PlayerDataStorageHandler::WinStreak();
  // A streak of 0 or 1 clears the label.
  label->SetText(streak > 1 ? fmt::format("Win streak: {}", streak) : std::string());
}

void BattleResultWindow::SetupXp() {
  if (UiIntContainer* level = playerLevel.Get()) level->SetValue(PlayerDataStorageHandler::PlayerLevelMenu());
  if (UiValueContainer* xp = playerXp.Get()) xp->SetValue(PlayerDataStorageHandler::CurrentXpProgressText());
  const float newFill = PlayerDataStorageHandler::CurrentXpProgress();
  const int level = PlayerDataStorageHandler::PlayerLevel();
  // currentLevel still holds the level from before the grant, so the comparison tells whether the
  // bar can move straight to its new fill or has to pass an end first.
  if (level == currentLevel) FillChestMiddle(XpFillSpeed, newFill);
  else if (level < currentLevel) FillPrevLevel(XpFillSpeed, newFill);
  else FillNextLevel(XpFillSpeed, newFill);
}

void BattleResultWindow::FillChestMiddle(float fillSpeed, float newFill) {
  if (UiImageFillContainer* fill = playerXpProgress.Get()) fill->SetFillWithCustomSpeed(newFill, fillSpeed);
}

// Level lost: the bar empties, jumps to full and falls to the new fill. From 0.2 to 0.7 it runs
// down to 0, then from 1 down to 0.7.
void BattleResultWindow::FillPrevLevel(float fillSpeed, float newFill) {
  UiImageFillContainer* fill = playerXpProgress.Get();
  if (!fill) return;
  engine::Ref<UiImageFillContainer> bar = *fill;
  fill->SetFillWithCustomSpeed(0.f, fillSpeed, LevelChangeDelay, [bar, fillSpeed, newFill] {
    if (UiImageFillContainer* b = bar.Get()) {
      b->SetFillImmediately(1.f);
      b->SetFillWithCustomSpeed(newFill, fillSpeed);
    }
  });
}

// Level gained: from 0.9 to 0.3 the bar runs up to 1, jumps to 0 and climbs to 0.3. Going straight
// to 0.3 would look like a loss. Several levels gained at once still make one pass.
void BattleResultWindow::FillNextLevel(float fillSpeed, float newFill) {
  UiImageFillContainer* fill = playerXpProgress.Get();
  if (!fill) return;
  engine::Ref<UiImageFillContainer> bar = *fill;
  fill->SetFillWithCustomSpeed(1.f, fillSpeed, LevelChangeDelay, [bar, fillSpeed, newFill] {
    if (UiImageFillContainer* b = bar.Get()) {
      b->SetFillImmediately(0.f);
      b->SetFillWithCustomSpeed(newFill, fillSpeed);
    }
  });
}

void BattleResultWindow::ClaimButton() {
  if (m_claimed) return;
  // Set before loading, so a second press while the menu loads starts nothing.
  m_claimed = true;
  if (GameSettings::IsFirstBattleTutorial()) ApplicationEnterPoint::SetTutorialMenuStage();
  LoadingCanvas::LoadScene(SceneNames::DefaultMainMenu);
}

}  // namespace game

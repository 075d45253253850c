/*
 * Registers four scenes that share one build path and differ only in their mode. Building a scene
 * first writes a profile into the preference store, then creates the battle result screen or the
 * bonus chest, and last attaches the component that acts as the player's hand. Its routine shows
 * the end title, or opens the chest and taps through the rewards. The staged values replace the
 * ones saved in the current data folder.
 */
#include "game/content/RewardPreviewScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle_ui/BattleResultWindow.h"
#include "game/content/BattleResultScreen.h"
#include "game/content/BonusChestBuilder.h"
#include "game/content/GameContent.h"
#include "game/content/UiBuilder.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/SettingsLoader.h"
#include "game/menu/BonusChestSetup.h"
#include "game/menu/ChestRewardPanel.h"
#include "game/profile/BonusChestStore.h"
#include "game/profile/PlayerCardsData.h"
#include "game/profile/PlayerDataStorageHandler.h"
#include "game/profile/RewardHandler.h"

namespace game {
namespace {

using Mode = RewardPreviewScene::Mode;

// Level, XP, wins and streak are overwritten on each run, while cards are granted only where none
// are owned, so repeated previews don't pile up cards.
void StageProfile(Mode mode) {
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  ApplicationEnterPoint::DisableTutorial();
  const std::vector<int>& req = PlayerDataStorageHandler::LevelProgressRequirement();
  const bool battle = mode == Mode::Victory || mode == Mode::Defeat;
  const int level = 1;
  for (const UnitCardPtr& card : SettingsLoader::GetSettings().FirstDropList) {
    if (card && card->amount == 0) PlayerCardsData::IncreaseCardAmountBy(*card, card->CardDefaultAmount());
  }
  store.SetInt(PlayerDataStorageHandler::CurrentLevelSaveId, level);
  // A victory's XP roll carries the bar over into the next level; a defeat's drops it below this one.
  const std::size_t next = static_cast<std::size_t>(level) + 1;
  // Suppose req[1] is 100 and req[2] is 300. A victory starts at 280, 20 short of the next
  // requirement, and a defeat at 110, only 10 above its own. The size checks cover a short table:
  // without req[2] a victory also takes req[1] + 10, and without req[1] the XP is 0.
  const int xp = mode == Mode::Victory && req.size() > next ? req[next] - 20 : (req.size() > 1 ? req[1] + 10 : 0);
  store.SetInt(PlayerDataStorageHandler::CurrentXpCountSaveId, xp);
  store.SetInt(PlayerDataStorageHandler::CurrentWinsTotalSaveId, 4);
  store.SetInt(PlayerDataStorageHandler::CurrentWinStreak, 2);
  store.SetInt(RewardHandler::ChestOpenAmount, 2);
  if (!battle) {
    // One above the maximum makes the chest count as full before the three queued cards arrive.
    store.SetInt(BonusChestStore::ChestProgressSaveId, BonusChestStore::ChestMaxCards() + 1);
    BonusChestStore::SetQueueToAdd(3);
  }
  store.Flush();
}

void Backdrop(engine::GameObject& canvas, engine::Color color) {
  engine::GameObject& backdrop = UiBuilder::Child(canvas, "Backdrop");
  engine::RectTransform::Require(backdrop).Stretch();
  backdrop.AddComponent<engine::Image>().color = color;
}

void Build(engine::Scene& scene, Mode mode) {
  EnsureBalanceTable();
  StageProfile(mode);
  engine::GameObject& canvas = UiBuilder::ScreenCanvas(scene, "Preview Canvas");
  const bool battle = mode == Mode::Victory || mode == Mode::Defeat;
  Backdrop(canvas, battle ? engine::Color{0.33f, 0.58f, 0.27f, 1.f} : engine::Color{0.2f, 0.36f, 0.55f, 1.f});
  if (battle) BuildBattleResultScreen(scene);
  else BonusChestBuilder::Build(canvas);
  // The mode must be set before Start runs, since Direct reads it there and would otherwise play
  // the default, a victory.
  canvas.AddComponent<RewardPreviewScene>().mode = mode;
  LoadingCanvas::HideLoading();
}

}  // namespace

void RewardPreviewScene::Start() { StartRoutine(Direct()); }

// Battle modes finish at once. Both chest modes wait and open the chest; ChestOpening stops there,
// and ChestSummary goes on tapping.
engine::Routine RewardPreviewScene::Direct() {
  if (mode == Mode::Victory || mode == Mode::Defeat) {
    if (BattleResultWindow* window = BattleResultWindow::Instance()) window->ShowEndTitle(mode == Mode::Victory);
    co_return;
  }
  co_await engine::Wait{3.5f};  // the cards fly in first
  if (BonusChestSetup* chest = BonusChestSetup::Instance()) chest->OpenChest();
  if (mode != Mode::ChestSummary) co_return;
  co_await engine::Wait{2.5f};
  // Eight taps at most, about 2.4 seconds, so the routine ends even if the summary never shows.
  // The panel is looked up again each round because it may have gone during the wait.
  for (int shown = 0; shown < 8; ++shown) {
    ChestRewardPanel* panel = ChestRewardPanel::Instance();
    if (!panel || panel->ShowingSummary()) co_return;
    panel->EnableNext();
    co_await engine::Wait{0.3f};
  }
}

void RegisterRewardPreviewScenes() {
  const std::pair<const char*, Mode> scenes[] = {{RewardPreviewScene::VictoryName, Mode::Victory},
                                                 {RewardPreviewScene::DefeatName, Mode::Defeat},
                                                 {RewardPreviewScene::ChestName, Mode::ChestOpening},
                                                 {RewardPreviewScene::SummaryName, Mode::ChestSummary}};
  for (const auto& [name, mode] : scenes) {
    // The builder runs after this loop and its local array are gone, so the mode is captured by
    // value.
    const Mode m = mode;
    engine::Engine::RegisterScene(name, [m](engine::Scene& scene) { Build(scene, m); });
  }
}

}  // namespace game

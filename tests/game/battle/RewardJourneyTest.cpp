/*
 * Plays the reward path through the real scenes in stepped frames: a battle ends, the result
 * window pays, the claim loads the menu, and the chest fills and opens. Each test seeds saved
 * state first, loads a scene, then alternates taps with steps until a condition holds, because
 * scene loads and animations advance only as frames are stepped. Rewards are saved when they are
 * granted, before any screen shows them, so two tests copy the store's file mid-way and read the
 * copy as a restarted process would. The fixture's helpers find components by type or name, tap
 * them at their laid-out place and wait with a time limit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/menu/SpawnedUnit.h"
#include "game/menu/SelectCardWindow.h"
#include "game/battle_ui/TitleSwitcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/BattleResultWindow.h"
#include "game/battle_ui/ResultReward.h"
#include "game/content/GameContent.h"
#include "game/content/GameSystems.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "game/menu/BonusChestSetup.h"
#include "game/menu/ChestRewardPanel.h"
#include "game/menu/RewardElement.h"
#include "game/profile/BonusChestStore.h"
#include "game/profile/PlayerCardsData.h"
#include "game/profile/PlayerDataStorageHandler.h"
#include "game/profile/RewardHandler.h"
#include "tests/game/core/GameTestEnvironment.h"
#include "tests/support/ContentSceneTest.h"

namespace {

using game::BonusChestStore;
using game::PlayerDataStorageHandler;

constexpr const char* kMap = "Battle Map 1";

// The reward journey as a player makes it, with nothing but taps on the
// screen: a battle won, its result window, the claim, the chest filling in
// the menu, the opening tapped through to its summary.
class RewardJourneyTest : public testing_support::ContentSceneTest {
 protected:
  // LoadData comes first so that amount is the saved count and not a leftover from an earlier
  // test. Only cards at 0 get their default amount, so a card already owned keeps its count.
  RewardJourneyTest() {
    for (const game::UnitCardPtr& card : game::SettingsLoader::GetSettings().FirstDropList) {
      card->LoadData();
      if (card->amount == 0) game::PlayerCardsData::IncreaseCardAmountBy(*card, card->CardDefaultAmount());
    }
  }

  // Expects exactly one T among the scene's components. Several record a failure but still return
  // the first; none throws, because a reference cannot be empty and ASSERT macros do not compile
  // in a function that returns a value.
  template <class T>
  T& One() {
    std::vector<T*> found = All<T>();
    EXPECT_EQ(found.size(), 1u);
    if (found.empty()) throw std::runtime_error("missing component");
    return *found.front();
  }
  // Only a button active in the hierarchy counts, so a hidden one of the same name is passed over;
  // nullptr means no such button is showing.
  engine::Button* ButtonNamed(const std::string& name) {
    for (engine::Button* button : All<engine::Button>()) {
      if (button->GetGameObject().Name() == name && button->GetGameObject().ActiveInHierarchy()) return button;
    }
    return nullptr;
  }
  // A finger down and up where the player sees the button.
  void TapButton(const std::string& name) {
    // The rectangle read below is only current after a layout pass, so every enabled canvas is
    // laid out for the present screen before the tap point is taken.
    for (engine::Canvas* canvas : engine::Canvas::AllEnabled()) canvas->UpdateLayoutForScreen();
    engine::Button* button = ButtonNamed(name);
    // A failed ASSERT leaves this helper only, not the test that called it, so the calling test
    // goes on without the tap and its next check fails too.
    ASSERT_NE(button, nullptr) << name << " is on screen";
    Tap(engine::RectTransform::Require(button->GetGameObject()).ScreenRect().Center());
  }
  // The condition is tested before each frame, so nothing is stepped if it already holds. Running
  // out of time is silent: callers check the condition again afterwards to tell success from a
  // timeout.
  void StepUntil(const std::function<bool()>& done, float limitSeconds) {
    for (float t = 0.f; t < limitSeconds && !done(); t += kFrame) Step();
  }
  // What a process killed now leaves on disk: the store's file and its write-ahead log.
  std::filesystem::path CopyAsKilled(const std::string& name) {
    // Nothing is flushed here on purpose: whatever the store has not yet written is missing from
    // the copy, as it would be after a kill. Each name can be used once per data directory, since
    // copy_file fails on an existing target.
    const std::filesystem::path copy = m_dataDir.Path() / name;
    std::filesystem::copy_file(Store().File(), copy);
    const std::filesystem::path wal = Store().File().string() + "-wal";
    // SQLite looks for the log beside the database under the same name plus "-wal", so the copy's
    // log has to follow the copy's name. Without it, commits not yet moved into the main file
    // would seem lost.
    if (std::filesystem::exists(wal)) std::filesystem::copy_file(wal, copy.string() + "-wal");
    return copy;
  }
  // Can be null while no battle is set up, which is why the waiting conditions test it before
  // asking for the state.
  static game::GameState* Match() { return game::SettingsLoader::GetSettings().gameState.Get(); }

  // The battle map, the opening glide, then the bot's king falls.
  void WinABattle() {
    // The load is asynchronous and needs frames to finish, hence the steps before the match is
    // looked at.
    engine.LoadSceneAsync(kMap);
    Step(2);
    StepUntil([] { return Match() && Match()->Current() == game::GameState::States::Game; }, 20.f);
    ASSERT_EQ(Match()->Current(), game::GameState::States::Game);
    // The argument is the side whose king fell, so passing faction 1, the bot, makes the player
    // the winner.
    Match()->RaiseGameEnded(*game::SettingsLoader::GetSettings().Factions[1]);
  }
};

TEST_F(RewardJourneyTest, AWonBattlePaysBeforeTheClaimAndItsCardsFillTheChestInTheMenu) {
  // A full chest takes 10. Starting from 7, the 4 cards expected below bring it to 11, enough to
  // open it with one to spare.
  Store().SetInt(BonusChestStore::ChestProgressSaveId, 7);
  WinABattle();
  game::BattleResultWindow& window = One<game::BattleResultWindow>();
  StepUntil([&] { return window.Shown(); }, 20.f);
  ASSERT_TRUE(window.Shown()) << "the battle-over title leads to the result window";
  ASSERT_EQ(window.Tiles().size(), 3u);
  EXPECT_EQ(window.Tiles()[0]->ShownType(), game::ChestRewardType::GoldReward);
  // Results follow the order of the tiles: entry 0 is the gold, entry 1 the cards that go to the
  // chest.
  const int fill = window.Results()[1].Amount;
  EXPECT_EQ(fill, 4) << "the first tier's fill";

  // Kept if the app closes on the result window: read from the file alone.
  {
    // A second store opened on the copy reads from disk alone; asking the live store could return
    // values that only its memory holds.
    engine::PreferenceStore saved(CopyAsKilled("on-result-window.sqlite"));
    EXPECT_EQ(saved.GetInt(PlayerDataStorageHandler::CurrentWinsTotalSaveId), 1);
    EXPECT_EQ(saved.GetInt(BonusChestStore::ChestProgressSaveId), 7 + fill);
    EXPECT_EQ(saved.GetInt(PlayerDataStorageHandler::CurrentWinStreak), 1);
    EXPECT_EQ(saved.GetInt(PlayerDataStorageHandler::GoldCountSaveId),
              PlayerDataStorageHandler::DefaultGold() + window.Results()[0].Amount);
  }

  TapButton("Claim Button");
  StepUntil([&] { return engine.ActiveScene().Name() == game::SceneNames::DefaultMainMenu; }, 5.f);
  ASSERT_EQ(engine.ActiveScene().Name(), game::SceneNames::DefaultMainMenu);
  Step(2);
  game::BonusChestSetup& chest = One<game::BonusChestSetup>();
  // The saved progress is already 11 at this point, yet the bar shows 7 and catches up by
  // animation. This has to be read before the wait below, which plays the fill to its end.
  EXPECT_EQ(chest.ShownCurrent(), 7) << "the bar starts where the battle found it";
  StepSeconds(game::BonusChestSetup::FillDelay + game::BonusChestSetup::FillSeconds + 0.2f);
  EXPECT_EQ(chest.ShownCurrent(), 7 + fill);
  EXPECT_EQ(chest.FlightsStarted(), fill) << "one card flies in per card won";
  // Once the cards have flown in, nothing is left queued, so a later visit to the menu would not
  // play the same fill again.
  EXPECT_EQ(BonusChestStore::ChestQueueToAdd(), 0);
  EXPECT_TRUE(chest.CanOpen());
}

TEST_F(RewardJourneyTest, AFullChestOpensAndIsTappedThroughToItsSummaryEverythingSavedAtTheStart) {
  // Opening spends 10 of the 12, so 2 must remain both in the file and on the bar. The values are
  // stored before the menu loads, so the scene starts from them.
  Store().SetInt(BonusChestStore::ChestProgressSaveId, 12);
  Store().SetInt(game::RewardHandler::ChestOpenAmount, 2);
  Store().Flush();
  engine.LoadSceneAsync(game::SceneNames::DefaultMainMenu);
  Step(3);
  game::ChestRewardPanel& panel = One<game::ChestRewardPanel>();
  // Taken before the tap, because opening grants everything at once, long before the gold is
  // shown.
  const int goldBefore = PlayerDataStorageHandler::PlayerGold();

  TapButton("Open Chest Button");
  ASSERT_TRUE(panel.IsOpen());
  // A copy, so the checks after the panel has moved on and closed still compare with what was
  // granted at the opening.
  const std::vector<game::RewardResult> granted = panel.Granted();
  ASSERT_GE(granted.size(), 2u) << "cards and the gold";
  StepSeconds(2.4f);  // the chest grows and shakes, then the first result shows

  // The process ends here, between results: the file alone holds the whole chest.
  {
    engine::PreferenceStore saved(CopyAsKilled("killed-mid-opening.sqlite"));
    EXPECT_EQ(saved.GetInt(BonusChestStore::ChestProgressSaveId), 2) << "spent, the surplus kept";
    EXPECT_EQ(saved.GetInt(PlayerDataStorageHandler::GoldCountSaveId), goldBefore + granted.back().Amount);
    for (const game::RewardResult& result : granted) {
      if (!result.CardResult) continue;
      // At least, not exactly: the player may have owned copies of the card before the chest added
      // its own.
      EXPECT_GE(saved.GetInt(result.CardResult->CardAmSavedPrefsId()), result.Amount) << result.CardResult->unitNameKey;
      // The fallback of -1 makes a level that was never saved fail the check, while a saved level
      // of 0 passes as unlocked.
      EXPECT_GE(saved.GetInt(result.CardResult->CardLvlSavedPrefsId(), -1), 0) << "unlocked";
    }
  }

  std::vector<std::string> shown;
  // The limit of 10 taps ends the loop if the summary never comes. The text is read before each
  // tap, since the tap moves the panel to the next result; with three results, three texts are
  // recorded and the third tap brings the summary.
  for (int taps = 0; taps < 10 && !panel.ShowingSummary(); ++taps) {
    ASSERT_NE(panel.LastReward(), nullptr);
    const game::RewardElement& element = *panel.LastReward();
    shown.push_back(element.amountContainer->text);
    TapButton("Chest Next Button");
    StepSeconds(0.3f);
  }
  ASSERT_TRUE(panel.ShowingSummary());
  ASSERT_EQ(shown.size(), granted.size()) << "one result per tap, the gold last";
  for (std::size_t i = 0; i < granted.size(); ++i) {
    const game::RewardResult& r = granted[i];
    // A card won for the first time shows the new-card text in place of a count; anything else
    // shows its amount, so 3 copies read "x3".
    EXPECT_EQ(shown[i], r.IsNew ? std::string(game::RewardElement::NewText) : "x" + std::to_string(r.Amount));
  }
  // The total is the same as in the file copied mid-opening, so tapping through the results did
  // not pay the gold a second time.
  EXPECT_EQ(PlayerDataStorageHandler::PlayerGold(), goldBefore + granted.back().Amount) << "showing grants nothing more";

  TapButton("Chest Ok Button");
  EXPECT_FALSE(panel.IsOpen());
  Step();
  EXPECT_EQ(One<game::BonusChestSetup>().ShownCurrent(), 2);
  EXPECT_FALSE(One<game::BonusChestSetup>().CanOpen());
}

// The whole way from a won battle to a stronger card, nothing but taps: the
// titles, the result window, the claim, the cards flying into the chest, the
// opening tapped through to its summary, then a placed unit's card upgraded.
TEST_F(RewardJourneyTest, FromAWonBattleThroughTheChestToACardUpgradedByTaps) {
  Store().SetInt(BonusChestStore::ChestProgressSaveId, 7);  // the battle's cards fill it
  engine.LoadSceneAsync(kMap);
  Step(2);
  game::TitleSwitcher& titles = One<game::TitleSwitcher>();
  // Latched inside the wait, because the title may be gone again by the frame on which the match
  // reaches its running state.
  bool startTitleSeen = false;
  StepUntil([&] {
    startTitleSeen = startTitleSeen || (titles.startTitle && titles.startTitle->ActiveInHierarchy());
    return Match() && Match()->Current() == game::GameState::States::Game;
  }, 20.f);
  ASSERT_EQ(Match()->Current(), game::GameState::States::Game);
  EXPECT_TRUE(startTitleSeen) << "the start title shows as the battle begins";
  Match()->RaiseGameEnded(*game::SettingsLoader::GetSettings().Factions[1]);
  game::BattleResultWindow& window = One<game::BattleResultWindow>();
  bool overTitleBeforeWindow = false;
  StepUntil([&] {
    const bool title = titles.battleOverTitle && titles.battleOverTitle->ActiveInHierarchy();
    // Set only on a frame where the title is up and the window is not. The condition runs before
    // every step, so no frame between the king's fall and the window goes unsampled.
    overTitleBeforeWindow = overTitleBeforeWindow || (title && !window.Shown());
    return window.Shown();
  }, 20.f);
  ASSERT_TRUE(window.Shown());
  EXPECT_TRUE(overTitleBeforeWindow) << "the battle-over title comes before the window";
  // Read while the battle scene is still loaded, because claiming replaces it with the menu and
  // the window goes with it.
  const int fill = window.Results()[1].Amount;

  TapButton("Claim Button");
  StepUntil([&] { return engine.ActiveScene().Name() == game::SceneNames::DefaultMainMenu; }, 5.f);
  ASSERT_EQ(engine.ActiveScene().Name(), game::SceneNames::DefaultMainMenu);
  Step(2);
  game::BonusChestSetup& chest = One<game::BonusChestSetup>();
  StepSeconds(game::BonusChestSetup::FillDelay + game::BonusChestSetup::FillSeconds + 0.2f);
  EXPECT_EQ(chest.FlightsStarted(), fill) << "the cards won fly into the chest";
  ASSERT_TRUE(chest.CanOpen());

  game::ChestRewardPanel& panel = One<game::ChestRewardPanel>();
  TapButton("Open Chest Button");
  ASSERT_TRUE(panel.IsOpen());
  // Counted before the first tap, to be compared with the number of taps the summary took.
  const std::size_t results = panel.Granted().size();
  StepSeconds(2.4f);
  std::size_t taps = 0;
  // The counter is declared outside the loop because its final value is checked; 12 only bounds a
  // panel that never reaches its summary.
  for (; taps < 12 && !panel.ShowingSummary(); ++taps) {
    TapButton("Chest Next Button");
    StepSeconds(0.3f);
  }
  ASSERT_TRUE(panel.ShowingSummary());
  EXPECT_EQ(taps, results) << "a tap a result, then the summary";
  TapButton("Chest Ok Button");
  EXPECT_FALSE(panel.IsOpen());

  engine::GameObject* armySlot = Find("Army Page Button");
  ASSERT_NE(armySlot, nullptr);
  for (engine::Canvas* canvas : engine::Canvas::AllEnabled()) canvas->UpdateLayoutForScreen();
  Tap(engine::RectTransform::Require(*armySlot).ScreenRect().Center());
  std::vector<game::SpawnedUnit*> placed = All<game::SpawnedUnit>();
  ASSERT_FALSE(placed.empty()) << "the army stands on the field";
  game::SpawnedUnit& unit = *placed.front();
  // The unit's position is raised by 0.8 before projection so that the tap lands on its body and
  // not at its feet. The projected depth is not needed for the tap.
  const engine::Vec3 head = engine::Camera::Main()->WorldToScreenPoint(unit.GetTransform().Position() +
                                                                       engine::Vec3{0.f, 0.8f, 0.f});
  Tap({head.x, head.y});
  game::SelectCardWindow& cardWindow = *game::SelectCardWindow::Instance();
  ASSERT_TRUE(cardWindow.IsOpen()) << "a tap on a placed unit opens its card";
  const game::UnitCardPtr card = cardWindow.ActiveCard();
  ASSERT_TRUE(card);
  PlayerDataStorageHandler::AddGold(500);  // the upgrade's price, whatever the rewards were
  // The baselines are taken after the gold is added, otherwise the 500 would hide the price paid.
  // Level and copies are stored as plain numbers because the upgrade changes the card object
  // itself.
  const int gold = PlayerDataStorageHandler::PlayerGold();
  const int level = card->level;
  const int copies = card->amount;
  ASSERT_TRUE(cardWindow.upgrade->IsInteractable()) << cardWindow.upgradeCost->text;
  TapButton("Upgrade Button");
  EXPECT_EQ(card->level, level + 1) << "the card levelled up";
  EXPECT_LT(PlayerDataStorageHandler::PlayerGold(), gold) << "for gold";
  EXPECT_EQ(card->amount, copies) << "no copies spent";
}

// During the menu tutorial the chest is shown full whatever is saved, and holds the start deck and 100 gold.
TEST_F(RewardJourneyTest, TheMenuTutorialsChestOpensFullAndHoldsTheStartDeck) {
  // Set before the menu loads, so that the scene comes up in its tutorial form.
  game::ApplicationEnterPoint::SetTutorialMenuStage();
  engine.LoadSceneAsync(game::SceneNames::DefaultMainMenu);
  Step(3);
  game::BonusChestSetup& chest = One<game::BonusChestSetup>();
  EXPECT_EQ(chest.ShownCurrent(), 10);
  ASSERT_TRUE(chest.CanOpen());
  TapButton("Open Chest Button");
  game::ChestRewardPanel& panel = One<game::ChestRewardPanel>();
  ASSERT_TRUE(panel.IsOpen());
  const auto& startDeck = game::SettingsLoader::GetSettings().startDeck;
  // One result per card of the start deck, in the deck's order, then the gold as the last entry.
  ASSERT_EQ(panel.Granted().size(), startDeck.size() + 1);
  for (std::size_t i = 0; i < startDeck.size(); ++i) EXPECT_EQ(panel.Granted()[i].CardResult, startDeck[i]);
  EXPECT_EQ(panel.Granted().back().Amount, 100);
  // The 10 shown before the opening are spent with nothing left over, so the tutorial's chest
  // cannot be opened twice in a row.
  EXPECT_EQ(chest.ShownCurrent(), 0);
  EXPECT_FALSE(chest.CanOpen());
}

}  // namespace

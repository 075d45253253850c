#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/BattleResultWindow.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/content/BattleMaps.h"
#include "game/content/GameContent.h"
#include "game/content/GameSystems.h"
#include "game/core/ApplicationEnterPoint.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

using game::GameState;

constexpr const char* kMap = "Battle Map 1";
constexpr float kTapEvery = 0.5f;     // seconds between rounds of taps on the card bar
constexpr float kBattleLimit = 400.f;  // game seconds

// A battle map played the way a player plays it: nothing but taps on the
// screen, headless, the bot on the other side.
class WholeBattleTest : public game_tests::GameTest {
 protected:
  WholeBattleTest() {
    engine::Screen::SetDisplayResolution(1280, 720);
    engine::Screen::SetResolution(1280, 720, false);
    game::RegisterGameContent();
    game::GameSystems::Install(engine);
    game::EnsureBalanceTable();
    game::ApplicationEnterPoint::DisableTutorial();
  }

  void Load(const std::string& map) {
    engine.LoadSceneAsync(map);
    Step(2);
  }

  static GameState* Match() { return game::SettingsLoader::GetSettings().gameState.Get(); }
  static game::Faction& Player() { return *game::SettingsLoader::GetSettings().Factions[0]; }
  GameState::States State() const { return Match() ? Match()->Current() : GameState::States::MainMenu; }

  template <class T>
  std::vector<T*> All() {
    std::vector<T*> found;
    const engine::Scene& scene = engine.ActiveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) scene.Root(i).GetComponentsInChildren<T>(found, true);
    return found;
  }

  void Tap(engine::Vec2 at) {
    engine::InputSystem::Find()->QueueDown(0, at);
    Step();
    engine::InputSystem::Find()->QueueUp(0, at);
    Step();
  }
  // Where the player sees the control: headless, nothing draws, so lay the screens out as a frame's drawing would.
  void TapControl(const engine::Component& control) {
    for (engine::Canvas* canvas : engine::Canvas::AllEnabled()) canvas->UpdateLayoutForScreen();
    Tap(engine::RectTransform::Require(control.GetGameObject()).ScreenRect().Center());
  }
  // Every card the player can pay for right now.
  int TapEveryUsableCard() {
    int taps = 0;
    for (game::UiUnitCardButton* card : All<game::UiUnitCardButton>()) {
      if (!card->IsInteractable()) continue;
      TapControl(*card);
      ++taps;
    }
    return taps;
  }
  engine::Button* ButtonNamed(const std::string& name) {
    for (engine::Button* button : All<engine::Button>()) {
      if (button->GetGameObject().Name() == name) return button;
    }
    return nullptr;
  }
  void StepUntil(const std::function<bool()>& done, float limitSeconds) {
    for (float t = 0.f; t < limitSeconds && !done(); t += kFrame) Step();
  }
};

TEST_F(WholeBattleTest, TapsOnCardsPlayABattleUntilAKingFallsAndTheResultWindowLeadsToTheMenu) {
  Load(kMap);
  ASSERT_EQ(State(), GameState::States::PreGame);
  ASSERT_FALSE(All<game::UiUnitCardButton>().empty()) << "the card bar is built";
  EXPECT_EQ(TapEveryUsableCard(), 0) << "cards are blocked until the camera's opening starts the battle";

  StepUntil([&] { return State() == GameState::States::Game; }, 20.f);
  ASSERT_EQ(State(), GameState::States::Game);
  int playerSummons = 0;
  engine::EventConnection counted = Player().UnitSpawned.Connect([&] { ++playerSummons; });
  int winner = -1;
  engine::EventConnection ended = Match()->GameEnded().Connect([&](game::Faction& w) { winner = w.ID; });

  int taps = 0, accepted = 0;
  std::vector<engine::EventConnection> clicks;
  for (game::UiUnitCardButton* card : All<game::UiUnitCardButton>()) {
    clicks.push_back(card->ButtonClicked.Connect([&] { ++accepted; }));
  }
  for (float t = 0.f; t < kBattleLimit && State() == GameState::States::Game; t += kTapEvery) {
    taps += TapEveryUsableCard();
    StepSeconds(kTapEvery);
  }
  ASSERT_EQ(State(), GameState::States::GameEnded) << "a king fell within " << kBattleLimit << " s";
  ASSERT_TRUE(winner == 0 || winner == 1);
  EXPECT_GT(taps, 5);
  EXPECT_EQ(accepted, taps) << "a card the player could pay for took the tap";
  // A summon lands a frame after its tap; one tapped as the king fell never comes.
  EXPECT_LE(playerSummons, accepted);
  EXPECT_GE(playerSummons, accepted - 1);

  std::vector<game::BattleResultWindow*> windows = All<game::BattleResultWindow>();
  ASSERT_EQ(windows.size(), 1u);
  game::BattleResultWindow& window = *windows[0];
  StepUntil([&] { return window.Shown(); }, 20.f);
  ASSERT_TRUE(window.Shown()) << "the closing glide and the battle-over title end in the result window";
  EXPECT_EQ(window.IsPlayerWin(), winner == 0);
  EXPECT_EQ(TapEveryUsableCard(), 0) << "no summons after the end";

  engine::Button* claim = ButtonNamed(winner == 0 ? "Claim Button" : "Claim Lose Button");
  ASSERT_NE(claim, nullptr);
  TapControl(*claim);
  StepUntil([&] { return engine.ActiveScene().Name() == game::SceneNames::DefaultMainMenu; }, 5.f);
  EXPECT_EQ(engine.ActiveScene().Name(), game::SceneNames::DefaultMainMenu) << "claiming goes back to the menu";
}

// Every map of the level list is a battle map that sets up a match of two kings.
TEST_F(WholeBattleTest, EveryListedBattleLevelSetsUpAMatch) {
  const auto& levels = game::SettingsLoader::GetSettings().BattleLevels;
  ASSERT_GE(levels.size(), 3u);
  for (const game::LevelConfiguration& level : levels) {
    SCOPED_TRACE(level.sceneName);
    ASSERT_TRUE(game::BattleMaps::IsBattleMap(level.sceneName));
    Load(level.sceneName);
    EXPECT_EQ(State(), GameState::States::PreGame);
    const auto& factions = game::SettingsLoader::GetSettings().Factions;
    ASSERT_EQ(factions.size(), 2u);
    for (const auto& faction : factions) EXPECT_NE(faction->MainBuilding.Get(), nullptr);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/BattleResultWindow.h"
#include "game/battle_ui/LeaveBattleConfirm.h"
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
#include "tests/support/ContentSceneTest.h"

namespace {

using game::GameState;

constexpr const char* kMap = "Battle Map 1";
constexpr float kTapEvery = 0.5f;     // seconds between rounds of taps on the card bar
constexpr float kBattleLimit = 400.f;  // game seconds

// A battle map played the way a player plays it: nothing but taps on the
// screen, headless, the bot on the other side.
class WholeBattleTest : public testing_support::ContentSceneTest {
 protected:

  static GameState* Match() { return game::SettingsLoader::GetSettings().gameState.Get(); }
  static game::Faction& Player() { return *game::SettingsLoader::GetSettings().Factions[0]; }
  GameState::States State() const { return Match() ? Match()->Current() : GameState::States::MainMenu; }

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

// The back key (Escape) mid-battle asks first: Stay goes on with the battle, Leave goes to the menu.
TEST_F(WholeBattleTest, EscapeInABattleAsksBeforeLeaving) {
  Load(kMap);
  StepUntil([&] { return State() == GameState::States::Game; }, 20.f);
  std::vector<game::LeaveBattleConfirm*> confirms = All<game::LeaveBattleConfirm>();
  ASSERT_EQ(confirms.size(), 1u);
  game::LeaveBattleConfirm& confirm = *confirms[0];
  EXPECT_FALSE(confirm.IsOpen());

  EXPECT_TRUE(engine::InputSystem::Find()->RequestBack()) << "the battle takes the key: the app does not quit";
  Step();
  EXPECT_TRUE(confirm.IsOpen());
  engine::Button* stay = ButtonNamed("Stay Button");
  ASSERT_NE(stay, nullptr);
  TapControl(*stay);
  EXPECT_FALSE(confirm.IsOpen());
  EXPECT_EQ(State(), GameState::States::Game);

  EXPECT_TRUE(engine::InputSystem::Find()->RequestBack());
  EXPECT_TRUE(engine::InputSystem::Find()->RequestBack()) << "the key again closes the question";
  EXPECT_FALSE(confirm.IsOpen());

  engine::InputSystem::Find()->RequestBack();
  Step();
  engine::Button* leave = ButtonNamed("Leave Button");
  ASSERT_NE(leave, nullptr);
  TapControl(*leave);
  StepUntil([&] { return engine.ActiveScene().Name() == "MainMenu"; }, 5.f);
  EXPECT_EQ(engine.ActiveScene().Name(), "MainMenu");
}

// A landscape phone with a notch on the left and right and a home bar below (CSS pixels, as dp).
constexpr engine::ScreenInsets kNotchedPhone{47.f, 0.f, 47.f, 21.f};
constexpr float kMinTarget = 48.f;  // pixels at 160 dpi

// Every control a finger can press, laid out on this screen.
std::vector<std::pair<std::string, engine::Rect>> TouchTargets(const std::vector<engine::Selectable*>& all) {
  for (engine::Canvas* canvas : engine::Canvas::AllEnabled()) canvas->UpdateLayoutForScreen();
  std::vector<std::pair<std::string, engine::Rect>> targets;
  for (engine::Selectable* s : all) {
    if (!s->IsActiveAndEnabled()) continue;
    // Bars over the units live on world canvases and take no fingers.
    const engine::Canvas* canvas = s->GetGameObject().GetComponentInParent<engine::Canvas>();
    if (!canvas || canvas->renderMode != engine::Canvas::RenderMode::ScreenSpace) continue;
    targets.emplace_back(s->GetGameObject().Name(), engine::RectTransform::Require(s->GetGameObject()).ScreenRect());
  }
  return targets;
}

void ExpectFingerSized(const std::vector<std::pair<std::string, engine::Rect>>& targets, float w, float h) {
  const engine::ScreenInsets in = kNotchedPhone;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const auto& [name, r] = targets[i];
    SCOPED_TRACE(name);
    EXPECT_GE(r.width, kMinTarget);
    EXPECT_GE(r.height, kMinTarget);
    // Screen rectangles are y up: the home bar is at y 0.
    EXPECT_GE(r.x, in.left - 0.5f) << "under the left notch";
    EXPECT_LE(r.x + r.width, w - in.right + 0.5f) << "under the right notch";
    EXPECT_GE(r.y, in.bottom - 0.5f) << "on the home bar";
    EXPECT_LE(r.y + r.height, h - in.top + 0.5f);
    for (std::size_t j = i + 1; j < targets.size(); ++j) {
      const engine::Rect& o = targets[j].second;
      const bool apart = r.x + r.width <= o.x + 0.5f || o.x + o.width <= r.x + 0.5f || r.y + r.height <= o.y + 0.5f ||
                         o.y + o.height <= r.y + 0.5f;
      EXPECT_TRUE(apart) << "overlaps " << targets[j].first;
    }
  }
}

TEST_F(WholeBattleTest, OnLandscapePhonesEveryTouchTargetIsFingerSizedApartAndClearOfTheInsets) {
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{844, 390}, Size{720, 405}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    engine::Screen::SetDisplayResolution(size.w, size.h);
    engine::Screen::SetResolution(size.w, size.h, false);
    engine::Screen::SetSafeAreaInsets(kNotchedPhone);
    Load(kMap);
    StepUntil([&] { return State() == GameState::States::Game; }, 20.f);
    std::vector<engine::Selectable*> all = All<engine::Selectable>();
    const auto battle = TouchTargets(all);
    EXPECT_GE(battle.size(), 3u) << "the card bar";
    ExpectFingerSized(battle, float(size.w), float(size.h));

    engine::InputSystem::Find()->RequestBack();  // the leave question covers the field: its buttons alone count
    std::vector<engine::Selectable*> dialog;
    for (engine::Selectable* s : all) {
      const std::string& n = s->GetGameObject().Name();
      if (n == "Leave Button" || n == "Stay Button") dialog.push_back(s);
    }
    const auto asked = TouchTargets(dialog);
    EXPECT_EQ(asked.size(), 2u);
    ExpectFingerSized(asked, float(size.w), float(size.h));
    engine::InputSystem::Find()->RequestBack();
  }
  engine::Screen::SetSafeAreaInsets({});
}

}  // namespace

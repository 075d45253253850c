/*
 * Plays whole battles headless through the input system and checks what the player would see: a
 * full match up to the menu, the leave question, the layout of touch controls on several screens,
 * and the mine and miner controls. Tests load a map, step until the camera's opening hands over to
 * the running match, and only then tap or drag, since cards are blocked before that. Taps go to
 * the centre of a control's laid-out rectangle, so hidden or covered controls fail as they would
 * under a finger. The deck list and the screen settings are shared state that must be set before a
 * map loads and put back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/BattleResultWindow.h"
#include "game/battle_ui/LeaveBattleConfirm.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/deck/DeckComparer.h"
#include "game/spawning/OreDeposit.h"
#include "game/spawning/SpawnZoneSystem.h"
#include "game/spawning/UnitSpawnZone.h"
#include "game/units/MineBuildingBehaviour.h"
#include "game/units/MinerUnitBehaviour.h"
#include "game/units/Unit.h"
#include "engine/render/Camera.h"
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

  // Null while there is no match; State() below covers that case.
  static GameState* Match() { return game::SettingsLoader::GetSettings().gameState.Get(); }
  static game::Faction& Player() { return *game::SettingsLoader::GetSettings().Factions[0]; }
  // Without a match this reports MainMenu, so tests and wait conditions can compare states without
  // a null check of their own.
  GameState::States State() const { return Match() ? Match()->Current() : GameState::States::MainMenu; }

  // Where the player sees the control: headless, nothing draws, so lay the screens out as a frame's drawing would.
  void TapControl(const engine::Component& control) {
    for (engine::Canvas* canvas : engine::Canvas::AllEnabled()) canvas->UpdateLayoutForScreen();
    Tap(engine::RectTransform::Require(control.GetGameObject()).ScreenRect().Center());
  }
  // The bar's unit cards; the mine card builds only where it is dragged.
  std::vector<game::UiUnitCardButton*> BarCards() {
    std::vector<game::UiUnitCardButton*> cards;
    for (game::UiUnitCardButton* card : All<game::UiUnitCardButton>()) {
      if (card->GetGameObject().Name() != "Mine Card") cards.push_back(card);
    }
    return cards;
  }
  // Every card of the bar the player can pay for right now.
  int TapEveryUsableCard() {
    int taps = 0;
    for (game::UiUnitCardButton* card : BarCards()) {
      // Asked just before each tap and not once for the whole bar, since an earlier tap may have
      // spent the gold this card needs. Skipped cards are not counted, so the result can be held
      // against the clicks the cards report.
      if (!card->IsInteractable()) continue;
      TapControl(*card);
      ++taps;
    }
    return taps;
  }
  // Returns the first object of that name, showing or not. A missing name records a failure and
  // returns the scene's first root, so the reference stays valid and the test can run on.
  engine::GameObject& Named(const std::string& name) {
    for (engine::RectTransform* rect : All<engine::RectTransform>()) {
      if (rect->GetGameObject().Name() == name) return rect->GetGameObject();
    }
    ADD_FAILURE() << "no " << name;
    return engine.ActiveScene().Root(0);
  }
  // Hidden buttons are found as well: the hero's strike button is looked up before it appears. A
  // caller about to tap must therefore know that the button is showing.
  engine::Button* ButtonNamed(const std::string& name) {
    for (engine::Button* button : All<engine::Button>()) {
      if (button->GetGameObject().Name() == name) return button;
    }
    return nullptr;
  }
  // Returns without a word when the limit passes, so each caller checks the state it waited for
  // where the rest depends on it.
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
  // Listening starts only once the match runs, so units placed while the battle was set up are not
  // counted as summons.
  int playerSummons = 0;
  engine::EventConnection counted = Player().UnitSpawned.Connect([&] { ++playerSummons; });
  // Stays -1 until the end is announced; the check for 0 or 1 further down thus also proves that
  // the event came.
  int winner = -1;
  engine::EventConnection ended = Match()->GameEnded().Connect([&](game::Faction& w) { winner = w.ID; });

  // Two independent counts: taps is what the test sent, accepted is what the cards reported. Both
  // go through BarCards(), which leaves the mine card out, so they can be compared for equality.
  int taps = 0, accepted = 0;
  std::vector<engine::EventConnection> clicks;
  for (game::UiUnitCardButton* card : BarCards()) {
    clicks.push_back(card->ButtonClicked.Connect([&] { ++accepted; }));
  }
  // At a round every half second the limit allows at most 800 rounds. The loop ends on a fallen
  // king or on the limit, and the check after it tells which.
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
  // One missing summon is allowed, for a tap on the very last frame: with 40 accepted taps, 39 or
  // 40 summons pass and 38 fail.
  EXPECT_GE(playerSummons, accepted - 1);

  std::vector<game::BattleResultWindow*> windows = All<game::BattleResultWindow>();
  ASSERT_EQ(windows.size(), 1u);
  game::BattleResultWindow& window = *windows[0];
  StepUntil([&] { return window.Shown(); }, 20.f);
  ASSERT_TRUE(window.Shown()) << "the closing glide and the battle-over title end in the result window";
  EXPECT_EQ(window.IsPlayerWin(), winner == 0);
  EXPECT_EQ(TapEveryUsableCard(), 0) << "no summons after the end";

  // The window has a claim button for each outcome. ButtonNamed() also returns hidden buttons, so
  // the name must follow the winner or the tap would go to the one not showing.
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
    // Read after the load, so the kings checked are those of the map just set up and not of the
    // one before it.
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

  // The key itself, as the window and the page feed it.
  engine::InputSystem& input = *engine::InputSystem::Find();
  // Key events are only queued; the step after them is what delivers them to the battle.
  input.QueueKeyDown(engine::Key::Escape);
  Step();
  EXPECT_TRUE(confirm.IsOpen()) << "Escape asks";
  EXPECT_FALSE(input.TakeUnclaimedBack()) << "the battle took the key: the window does not quit";
  // The release has to come before the next press, so that the second Escape counts as a new press
  // and not as the same key still held.
  input.QueueKeyUp(engine::Key::Escape);
  input.QueueKeyDown(engine::Key::Escape);
  Step();
  EXPECT_FALSE(confirm.IsOpen()) << "Escape again closes the question";
  input.QueueKeyUp(engine::Key::Escape);
  Step();

  // The same request without a key event. It returns true when something in the scene took it,
  // which is what keeps the app from quitting.
  EXPECT_TRUE(engine::InputSystem::Find()->RequestBack()) << "the battle takes the key: the app does not quit";
  Step();
  EXPECT_TRUE(confirm.IsOpen());
  engine::Button* stay = ButtonNamed("Stay Button");
  ASSERT_NE(stay, nullptr);
  TapControl(*stay);
  EXPECT_FALSE(confirm.IsOpen());
  EXPECT_EQ(State(), GameState::States::Game);

  // Two requests in a row, with no frame between them: the first opens the question and the second
  // closes it, so the battle is left uncovered for the last part.
  EXPECT_TRUE(engine::InputSystem::Find()->RequestBack());
  EXPECT_TRUE(engine::InputSystem::Find()->RequestBack()) << "the key again closes the question";
  EXPECT_FALSE(confirm.IsOpen());

  // Opened once more, this time to be answered with Leave.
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
// The same phone held upright: the notch on top, the home bar below.
constexpr engine::ScreenInsets kUprightPhone{0.f, 47.f, 0.f, 34.f};
constexpr float kMinTarget = 48.f;  // pixels at 160 dpi

// Every control a finger can press, laid out on this screen.
std::vector<std::pair<std::string, engine::Rect>> TouchTargets(const std::vector<engine::Selectable*>& all) {
  // Done on each call, because the rectangles depend on the current screen size and insets and on
  // what has been shown since the last layout.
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

// Two rectangles are apart if a gap separates them on at least one axis; half a pixel of overlap
// is forgiven as rounding. If a ends at x 50, a neighbour starting at 49.6 still passes (50 <=
// 50.1), while one starting at 49 must be clear of it vertically.
bool Apart(const engine::Rect& a, const engine::Rect& b) {
  return a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f || a.y + a.height <= b.y + 0.5f ||
         b.y + b.height <= a.y + 0.5f;
}

// Checks each target for size, for staying inside the insets and for not overlapping any later
// one, so each pair is compared once. On 844x390 with the notched insets, a target must lie
// between x 46.5 and 797.5 and start no lower than y 20.5.
void ExpectFingerSized(const std::vector<std::pair<std::string, engine::Rect>>& targets, float w, float h,
                       const engine::ScreenInsets& in = kNotchedPhone) {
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
      EXPECT_TRUE(Apart(r, targets[j].second)) << "overlaps " << targets[j].first;
    }
  }
}

TEST_F(WholeBattleTest, OnPhonesEitherWayUpAndTheDesktopEveryTouchTargetIsFingerSizedApartAndClearOfTheInsets) {
  struct Size {
    int w, h;
  };
  // Miners in the deck bring the miner toggle; a living hero its stick and strike button. A full deck fills
  // more than a row of the bar on a narrow screen.
  const std::vector<std::vector<std::string>> decks = {
      {"Swordsman", "Miner"},
      {"Swordsman", "Dog", "Ninja", "Archer", "Javelineer", "FireMage", "BlastMage", "Healer", "Miner"}};
  for (const std::vector<std::string>& deck : decks) {
    // The battle builds its card bar from this shared list, so it is filled before the map loads.
    game::DeckComparer::List().clear();
    for (const std::string& key : deck) {
      for (const game::UnitCardPtr& card : game::SettingsLoader::GetSettings().AllCards) {
        if (card && card->unitNameKey == key) game::DeckComparer::List().push_back(card);
      }
    }
    // Catches a key that matches no card, or more than one, before the layout checks count on the
    // deck's size.
    ASSERT_EQ(game::DeckComparer::List().size(), deck.size());
    for (const Size size : {Size{844, 390}, Size{720, 405}, Size{1280, 720}, Size{405, 720}}) {
      SCOPED_TRACE(std::to_string(deck.size()) + " cards at " + std::to_string(size.w) + "x" + std::to_string(size.h));
      engine::Screen::SetDisplayResolution(size.w, size.h);
      engine::Screen::SetResolution(size.w, size.h, false);
      // Only 405x720 is taller than wide and gets the upright insets. The desktop size is checked
      // with the notched ones too, which is stricter than a screen without insets.
      const engine::ScreenInsets insets = size.w > size.h ? kNotchedPhone : kUprightPhone;
      // Size and insets are both in place before the load, so the battle screen is built for them
      // from its first frame.
      engine::Screen::SetSafeAreaInsets(insets);
      Load(kMap);
      StepUntil([&] { return State() == GameState::States::Game; }, 20.f);
      // Given once the match runs, so that the hero can be paid for; only a living hero brings up
      // the stick and the strike button.
      Player().SetCurrentGold(30);
      engine::Button* heroCard = ButtonNamed("Hero Card");
      ASSERT_NE(heroCard, nullptr);
      TapControl(*heroCard);
      StepUntil([&] { return ButtonNamed("Hero Attack")->IsActiveAndEnabled(); }, 5.f);
      // Collected once for both halves of the check. It includes hidden controls, so the Leave and
      // Stay buttons are already in it and are picked out by name once the question is open.
      std::vector<engine::Selectable*> all = All<engine::Selectable>();
      auto battle = TouchTargets(all);
      EXPECT_GE(battle.size(), 3u) << "the card bar";
      std::vector<std::string> names;
      for (const auto& target : battle) names.push_back(target.first);
      for (const char* control : {"Mine Card", "Miner Toggle", "Hero Attack"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), control), names.end()) << control << " is shown";
      }
      EXPECT_EQ(BarCards().size(), deck.size()) << "a card for every card of the deck";
      // The gold counter takes no finger, but a card under it could not be read or pressed.
      const engine::Rect gold = engine::RectTransform::Require(Named("Gold Counter")).ScreenRect();
      for (game::UiUnitCardButton* card : BarCards()) {
        const engine::Rect r = engine::RectTransform::Require(card->GetGameObject()).ScreenRect();
        EXPECT_TRUE(Apart(r, gold)) << card->GetGameObject().Name() << " is under the gold counter";
      }
      // The stick is gathered separately from the selectables, so it is added by hand to be held
      // to the same size, inset and overlap rules as the buttons.
      for (engine::OnScreenJoystick* stick : All<engine::OnScreenJoystick>()) {
        if (stick->IsActiveAndEnabled()) {
          battle.emplace_back("Hero Stick", engine::RectTransform::Require(stick->GetGameObject()).ScreenRect());
        }
      }
      ExpectFingerSized(battle, float(size.w), float(size.h), insets);

      engine::InputSystem::Find()->RequestBack();  // the leave question covers the field: its buttons alone count
      std::vector<engine::Selectable*> dialog;
      for (engine::Selectable* s : all) {
        const std::string& n = s->GetGameObject().Name();
        if (n == "Leave Button" || n == "Stay Button") dialog.push_back(s);
      }
      // Lays the canvases out again now that the question is showing; a count other than 2 would
      // mean that one of its buttons is hidden.
      const auto asked = TouchTargets(dialog);
      EXPECT_EQ(asked.size(), 2u);
      const engine::Rect dim = engine::RectTransform::Require(Named("Leave Panel")).ScreenRect();
      EXPECT_TRUE(dim.x <= 0.5f && dim.y <= 0.5f && dim.x + dim.width >= float(size.w) - 0.5f &&
                  dim.y + dim.height >= float(size.h) - 0.5f)
          << "the question dims the whole screen, under the insets too";
      ExpectFingerSized(asked, float(size.w), float(size.h), insets);
      // Closes the question again before the next size loads its map.
      engine::InputSystem::Find()->RequestBack();
    }
  }
  // Insets and deck list outlive the loaded scene, so they are reset to keep later tests from
  // inheriting a notch or this deck.
  engine::Screen::SetSafeAreaInsets({});
  game::DeckComparer::List().clear();
}

// The mine journey as a player makes it: a finger drags the mine card onto
// the field and onto a deposit, a tap calls a miner, taps on the toggle send
// the miners home and back.
class MineJourneyTest : public WholeBattleTest {
 protected:
  // The order matters: the deck is set before the load that builds the bar from it, the wait gets
  // past the opening during which cards are blocked, and the layout gives CentreOf() valid
  // rectangles.
  MineJourneyTest() {
    game::DeckComparer::List() = {CardNamed("Swordsman"), CardNamed("Miner")};
    Load(kMap);
    StepUntil([&] { return State() == GameState::States::Game; }, 20.f);
    for (engine::Canvas* canvas : engine::Canvas::AllEnabled()) canvas->UpdateLayoutForScreen();
  }
  // The list is shared between tests, so this deck must not carry over into the next one.
  ~MineJourneyTest() override { game::DeckComparer::List().clear(); }

  // Returns null for an unknown key.
  static game::UnitCardPtr CardNamed(const std::string& key) {
    for (const game::UnitCardPtr& card : game::SettingsLoader::GetSettings().AllCards) {
      if (card && card->unitNameKey == key) return card;
    }
    return nullptr;
  }
  // Reads the rectangle as last laid out and does no layout of its own; the constructor's pass
  // provides it.
  engine::Vec2 CentreOf(const std::string& name) {
    return engine::RectTransform::Require(Named(name)).ScreenRect().Center();
  }
  static engine::Vec2 OnScreen(engine::Vec3 world) {
    const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // Down on the card, a few moves along, up at `to`.
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    // Each event gets its own frame, so the drag is seen as a movement and not as a jump. From x
    // 100 to x 300 the moves land on 120, 140 and so on; the tenth is exactly at the target, where
    // the finger then lifts.
    auto* input = engine::InputSystem::Find();
    input->QueueDown(0, from);
    Step();
    for (int i = 1; i <= 10; ++i) {
      input->QueueMove(0, from + (to - from) * (static_cast<float>(i) / 10.f));
      Step();
    }
    input->QueueUp(0, to);
    Step();
  }
  std::vector<game::OreDeposit*> PlayerDeposits() {
    std::vector<game::OreDeposit*> mine;
    for (game::OreDeposit* deposit : All<game::OreDeposit>()) {
      if (deposit->ownerFactionID == 0) mine.push_back(deposit);
    }
    return mine;
  }
  // Living units of a kind (the pools hold sleeping ones too).
  template <class T>
  std::vector<T*> Awake() {
    std::vector<T*> awake;
    for (T* behaviour : All<T>()) {
      if (behaviour->IsActiveAndEnabled()) awake.push_back(behaviour);
    }
    return awake;
  }
  // Counts finished mines only: one still being built is not awake yet.
  int StandingMines() { return static_cast<int>(Awake<game::MineBuildingBehaviour>().size()); }
};

TEST_F(MineJourneyTest, DraggingTheMineCardOntoADepositBuildsAMineThatPaysAndADropElsewhereSpendsNothing) {
  game::Faction& player = Player();
  player.SetCurrentGold(20);
  const game::UnitCardPtr mine = player.mineCard;
  ASSERT_NE(mine, nullptr) << "the battle gives the player a mine card";
  const std::vector<game::OreDeposit*> deposits = PlayerDeposits();
  ASSERT_FALSE(deposits.empty());
  game::OreDeposit& target = *deposits.front();
  // The tests compare the ledger's total of gold spent, because the gold in hand is also moved by
  // income and by the amounts set here.
  const int spentBefore = player.goldLedger.spent;

  // The middle of the field is no deposit.
  Drag(CentreOf("Mine Card"), OnScreen({0.f, 0.f, 0.f}));
  EXPECT_EQ(player.goldLedger.spent, spentBefore) << "a drop on no deposit spends nothing";
  // Waits longer than a build takes, so a mine wrongly started by the drop would be standing by
  // now.
  StepSeconds(mine->summonDuration + 0.5f);
  EXPECT_EQ(StandingMines(), 0) << "and builds nothing";
  for (const game::OreDeposit* deposit : deposits) EXPECT_FALSE(deposit->IsMineBuiltOrBuilding);

  // Over the deposit, then back onto the card bar: taken back.
  auto* input = engine::InputSystem::Find();
  const engine::Vec2 card = CentreOf("Mine Card");
  // Queued by hand because Drag() goes straight to one point, while this finger has to pass over
  // the deposit and return to the bar before it lifts.
  input->QueueDown(1, card);
  Step();
  for (const engine::Vec2 at : {OnScreen(target.GetTransform().Position()), CentreOf("Card Swordsman")}) {
    input->QueueMove(1, at);
    Step();
  }
  input->QueueUp(1, CentreOf("Card Swordsman"));
  Step();
  EXPECT_EQ(player.goldLedger.spent, spentBefore) << "a drag taken back to the bar spends nothing";
  EXPECT_FALSE(target.IsMineBuiltOrBuilding);

  Drag(card, OnScreen(target.GetTransform().Position()));
  // Price and deposit are both taken at the drop, while the mine itself appears only after
  // summonDuration. In between, the deposit counts as building, with no mine standing.
  EXPECT_EQ(player.goldLedger.spent, spentBefore + mine->Cost());
  EXPECT_TRUE(target.IsMineBuiltOrBuilding);
  EXPECT_EQ(StandingMines(), 0) << "the mine stands once its build is over";
  StepSeconds(mine->summonDuration + 0.2f);
  EXPECT_TRUE(target.IsMineBuilt);
  ASSERT_EQ(StandingMines(), 1);
  const engine::Vec3 at = Awake<game::MineBuildingBehaviour>()[0]->UnitContainer()->UnitTransform().Position();
  // The mine's height is dropped, so the distance is measured along the ground.
  EXPECT_LT(engine::Vec3::Distance({at.x, 0.f, at.z}, target.GetTransform().Position()), 0.1f) << "on the deposit";

  player.SetCurrentGold(0);  // far from the cap, which would swallow a payment
  const int paidBefore = player.goldLedger.Earned(game::GoldSource::Mines);
  // Waits three times the income in seconds and expects three times the income in gold, which is
  // one gold a second on average: an income of 4 would mean 12.1 seconds and 12 gold. The extra
  // tenth keeps the last payment from falling just past the end.
  StepSeconds(3.f * static_cast<float>(player.MineTickIncome) + 0.1f);
  EXPECT_EQ(player.goldLedger.Earned(game::GoldSource::Mines), paidBefore + 3 * player.MineTickIncome) << "it pays";

  // Filled up again so that the refusal below comes from the occupied deposit and not from a lack
  // of gold.
  player.SetCurrentGold(20);
  const int spentOnMine = player.goldLedger.spent;
  Drag(CentreOf("Mine Card"), OnScreen(target.GetTransform().Position()));
  EXPECT_EQ(player.goldLedger.spent, spentOnMine) << "a deposit holds one mine";
}

TEST_F(MineJourneyTest, AUnitCardDroppedOnADepositInsideTheSpawnZoneStillSummons) {
  Player().SetCurrentGold(20);
  int summons = 0;
  engine::EventConnection counted = Player().UnitSpawned.Connect([&] { ++summons; });
  game::OreDeposit* inZone = nullptr;
  for (game::OreDeposit* deposit : PlayerDeposits()) {
    for (const game::UnitSpawnZone* zone : game::SpawnZoneSystem::GetOrCreate().GetUnitSpawnZones(Player())) {
      const engine::Vec3 d = deposit->GetTransform().Position() - zone->Center();
      // Offsets are measured from the zone's centre, and the y of HalfXZSize() is its half depth
      // along z. The 1.5 keeps the deposit well inside the sides: with a half width of 5, it must
      // lie within 3.5 of the centre.
      if (std::abs(d.x) + 1.5f < zone->HalfXZSize().x && std::abs(d.z) < zone->HalfXZSize().y) inZone = deposit;
    }
  }
  // Checks the premise: without such a deposit, the drop would not test a unit card over a deposit
  // at all.
  ASSERT_NE(inZone, nullptr) << "a deposit of the map lies inside the player's active zone";
  Drag(CentreOf("Card Swordsman"), OnScreen(inZone->GetTransform().Position()));
  // A summon lands a frame after the finger lifts, so the count is read only after further frames.
  Step(2);
  EXPECT_EQ(summons, 1);
}

TEST_F(MineJourneyTest, TheMinerToggleSendsTheMinersHomeAndBackToWork) {
  game::Faction& player = Player();
  player.SetCurrentGold(20);
  std::vector<game::OreDeposit*> deposits = PlayerDeposits();
  ASSERT_FALSE(deposits.empty());
  // The mine comes first, so that the miner called below has somewhere to work.
  Drag(CentreOf("Mine Card"), OnScreen(deposits.front()->GetTransform().Position()));
  StepSeconds(player.mineCard->summonDuration + 0.2f);
  ASSERT_EQ(StandingMines(), 1);
  Tap(CentreOf("Card Miner"));
  StepSeconds(1.f);
  std::vector<game::MinerUnitBehaviour*> miners = Awake<game::MinerUnitBehaviour>();
  ASSERT_EQ(miners.size(), 1u);
  game::MinerUnitBehaviour& miner = *miners[0];
  // States are compared by address: the miner's current state points at one of the state objects
  // it holds itself.
  StepUntil([&] { return miner.CurrentState() == &miner.States().Mining; }, 30.f);
  ASSERT_EQ(miner.CurrentState(), &miner.States().Mining) << "the miner walked to the mine and works";

  engine::GameObject& toggle = Named("Miner Toggle");
  Tap(CentreOf("Miner Toggle"));
  EXPECT_EQ(miner.CurrentState(), &miner.States().ToBaseState) << "sent home";
  // The toggle shows what the next tap will do, so once the miners are sent home it offers the way
  // back to work.
  EXPECT_TRUE(toggle.GetTransform().Find("Back To Work")->GetGameObject().ActiveSelf());
  EXPECT_FALSE(toggle.GetTransform().Find("Send Home")->GetGameObject().ActiveSelf());
  // Time to walk away from the mine, so that the next tap finds the miner on its way home and has
  // to send it back.
  StepSeconds(2.f);
  Tap(CentreOf("Miner Toggle"));
  EXPECT_EQ(miner.CurrentState(), &miner.States().ApproachingMine) << "back to work";
  EXPECT_TRUE(toggle.GetTransform().Find("Send Home")->GetGameObject().ActiveSelf());
}

}  // namespace

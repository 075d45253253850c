/*
 * Drives the battle HUD's controls by simulated taps and stepped time, then checks what they
 * change in the game: the global time scale, the faction's defence or attack mode, card cooldowns
 * and the random event clock. The fixture builds the HUD once per test and looks its controls up
 * by component type. Many expectations are timing windows, with one check shortly before a change
 * is due and another shortly after, so altering a duration in the game can move a test out of its
 * window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/StrategyHandler.h"
#include "game/battle_ui/UiDefenceButton.h"
#include "game/battle_ui/UiEvents.h"
#include "game/battle_ui/UiRandomEventTimer.h"
#include "game/battle_ui/UiStrategyMode.h"
#include "game/battle_ui/UiTimeScale.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/content/BattleHud.h"
#include "game/content/StartSpawnZoneBuilder.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UiValueContainer.h"
#include "game/match/GameState.h"
#include "game/spawning/UnitStartSpawnZone.h"
#include "game/spawning/UnitTargetPointSetter.h"
#include "game/units/Mover.h"
#include "tests/support/BattleHudFixture.h"

namespace {

// The player's HUD over a field with the player's start zone at z = -12 and
// the enemy's base at z = +15, a camera straight above; the controls are
// driven by fingers on the screen.
class BattleControlsTest : public testing_support::BattleHudFixture {
 protected:
  BattleControlsTest() {
    Player().EnemyMainBuilding = Enemy().ControllerRoot;
    game::UnitTargetPointSetter::New(*Player().ControllerRoot, 0, game::SettingsLoader::GetSettings());
    // The deck must be set before MakeHud, because the HUD's cards come from it: Swordsman becomes
    // card 0 and Archer card 1. The control lookups in turn need the finished HUD under hud.root.
    Player().deck = {Card("Swordsman"), Card("Archer")};
    FillPools();
    MakeHud();
    strategy = hud.root->GetComponentInChildren<game::UiStrategyMode>();
    speed = hud.root->GetComponentInChildren<game::UiTimeScale>();
    clock = hud.root->GetComponentInChildren<game::UiRandomEventTimer>();
    Step();
  }
  // The time scale is global, so a test that ends at 2 or 3 would otherwise speed up whatever runs
  // next.
  ~BattleControlsTest() override { engine::Time::SetTimeScale(1.f); }

  void Tap(const engine::Component& control) { TapAt(ScreenCentreOf(control)); }
  // Gives null when the scene has no such object or the object lacks the component, so a test
  // asserts on it before dereferencing.
  game::StrategyHandler* Handler() {
    engine::GameObject* object = engine.ActiveScene().Find("Strategy Handler");
    return object ? object->GetComponent<game::StrategyHandler>() : nullptr;
  }

  // Not owned: these controls live under hud.root and must not be used once a test has destroyed
  // that root. A failed lookup leaves them null.
  game::UiStrategyMode* strategy = nullptr;
  game::UiTimeScale* speed = nullptr;
  game::UiRandomEventTimer* clock = nullptr;
};

TEST_F(BattleControlsTest, SpeedButtonCyclesOneTwoThreeOne) {
  ASSERT_NE(speed, nullptr);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
  // The fourth tap shows that the cycle really wraps: after 3 and 1 it has to give 2 again.
  const struct {
    float scale;
    const char* caption;
  } taps[] = {{2.f, "2\u00d7"}, {3.f, "3\u00d7"}, {1.f, "1\u00d7"}, {2.f, "2\u00d7"}};
  for (const auto& tap : taps) {
    Tap(*speed);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), tap.scale);
    EXPECT_EQ(speed->caption->GetText(), tap.caption);
  }
}

TEST_F(BattleControlsTest, TheNextSceneStartsAtOneTimesAsItsButtonShows) {
  Tap(*speed);
  Tap(*speed);
  ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 3.f);
  // Removing the HUD stands in for leaving the scene. The following frame lets the destruction
  // take effect before the scale is read.
  engine::GameObject::Destroy(*hud.root);
  Step();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(BattleControlsTest, MinerToggleRaisesHideThenRevealAndSwapsItsIcons) {
  engine::GameObject& object = Create("Miner Toggle");
  engine::GameObject& reveal = Create("Reveal Icon");
  engine::GameObject& hide = Create("Hide Icon");
  // The icons begin in the state that the second ChangeMode must bring back: hide visible, reveal
  // not.
  reveal.SetActive(false);
  auto& toggle = object.AddComponent<game::UiDefenceButton>();
  toggle.revealButton = reveal;
  toggle.hideButton = hide;
  struct Recorder : game::IGameEventListener<game::Void> {
    Recorder(std::vector<std::string>& into, std::string what) : heard(into), name(std::move(what)) {}
    std::vector<std::string>& heard;
    std::string name;
    void OnEventRaised(const game::Void&) override { heard.push_back(name); }
  };
  // Both recorders append to this one list, so it captures the order across the two events and not
  // just a count for each. It is declared first because they hold a reference to it.
  std::vector<std::string> heard;
  Recorder hides(heard, "hide");
  Recorder reveals(heard, "reveal");
  game::UiEvents& events = *game::UiEvents::Instance();
  events.hideMiners->RegisterListener(hides);
  events.revealMiners->RegisterListener(reveals);
  toggle.ChangeMode();
  EXPECT_TRUE(toggle.HideMode());
  EXPECT_TRUE(reveal.ActiveSelf());
  EXPECT_FALSE(hide.ActiveSelf());
  toggle.ChangeMode();
  EXPECT_FALSE(toggle.HideMode());
  EXPECT_FALSE(reveal.ActiveSelf());
  EXPECT_TRUE(hide.ActiveSelf());
  EXPECT_EQ(heard, (std::vector<std::string>{"hide", "reveal"}));
  // The recorders are locals while the events belong to the shared UiEvents instance, so they are
  // taken off before they go out of scope.
  events.hideMiners->UnregisterListener(hides);
  events.revealMiners->UnregisterListener(reveals);
}

TEST_F(BattleControlsTest, AtThreeTimesTheCardCooldownEndsThreeTimesSooner) {
  Tap(*speed);
  Tap(*speed);
  ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 3.f);
  state->RaiseGameStarted();
  Player().SetCurrentGold(30);
  game::UiUnitCardButton& archer = *hud.cards.at(1);
  const float cooldown = archer.CardDefDelay();
  Tap(archer);
  EXPECT_TRUE(archer.SpawnDelayBlocked());
  // Stops 0.15 real seconds early, which is 0.45 s of game time at triple speed. With a cooldown
  // of 6 s, for example, 1.85 real seconds give 5.55 s and the card is still blocked; the next 0.2
  // bring it to 6.15 s and free it.
  StepSeconds(cooldown / 3.f - 0.15f);  // real seconds: frames of 1/60 s
  EXPECT_TRUE(archer.SpawnDelayBlocked());
  StepSeconds(0.2f);
  EXPECT_FALSE(archer.SpawnDelayBlocked()) << "the cooldown runs in game time";
}

TEST_F(BattleControlsTest, BattleStartsInDefenceAndTheToggleSwitchesAtTheEndOfItsAnimation) {
  ASSERT_NE(strategy, nullptr);
  ASSERT_NE(Handler(), nullptr);
  StepSeconds(0.6f);
  EXPECT_TRUE(Player().IsDefending());
  EXPECT_EQ(Player().DefenceAnchor->Position(), Handler()->defencePos);
  // Home lies at z = -12 and the enemy at +15, so a smaller z is closer to home.
  EXPECT_LT(Handler()->defencePos.z, Handler()->battlePos.z) << "the defence line is nearer home";

  Tap(*strategy);
  // Together with the next wait this pins the switch between 0.2 and 0.6 s after the tap.
  StepSeconds(0.2f);
  EXPECT_TRUE(Player().IsDefending()) << "not before the animation ends";
  StepSeconds(0.4f);
  EXPECT_FALSE(Player().IsDefending());
  EXPECT_TRUE(strategy->BattleMode());

  // Two quick taps: the first animation never ends, so the faction hears only the last.
  const int switches = Player().StrategySwitches();
  Tap(*strategy);
  StepSeconds(0.1f);
  Tap(*strategy);
  StepSeconds(1.f);
  EXPECT_TRUE(strategy->BattleMode());
  EXPECT_FALSE(Player().IsDefending());
  // The mode alone would not prove the point: a trip to defence and back also ends in attack, but
  // it would raise this count.
  EXPECT_EQ(Player().StrategySwitches(), switches);
}

TEST_F(BattleControlsTest, ADefendingArmyFallsBackToItsAnchorAndAdvancesOnAttack) {
  state->RaiseGameStarted();
  std::vector<game::Unit*> army;
  for (float x : {-3.f, 0.f, 3.f}) army.push_back(Spawn("Swordsman", Player(), {x, 0.f, 2.f}));
  StepSeconds(0.6f);
  ASSERT_TRUE(Player().IsDefending());
  // Stored before the toggle, so holding and marching are measured from the same line.
  const float line = Player().DefenceAnchor->Position().z;
  StepSeconds(10.f);
  for (game::Unit* unit : army) {
    EXPECT_NEAR(unit->UnitTransform().Position().z, line, 2.5f) << "holds at the defence line";
  }
  Tap(*strategy);
  StepSeconds(3.f);
  // The margin of 3 exceeds the 2.5 tolerance above, so a unit still inside its holding band
  // cannot pass as advancing.
  for (game::Unit* unit : army) EXPECT_GT(unit->UnitTransform().Position().z, line + 3.f) << "marches on";
}

TEST_F(BattleControlsTest, RandomEventClockRaisesEveryTwoMinutesAfterItsPause) {
  struct Counter : game::IGameEventListener<game::Void> {
    int raised = 0;
    void OnEventRaised(const game::Void&) override { ++raised; }
  } counter;
  game::UiEvents::Instance()->randomEvent->RegisterListener(counter);
  ASSERT_NE(clock, nullptr);
  // Each cycle takes about 125 s, a pause of five seconds plus the two minutes, and the pause
  // comes back before the second round: 250 s, not 245. The times are totals since the start, so
  // the loop steps only the difference, such as 0.4 s from 124.8 to 125.2.
  const struct {
    float at;
    int raised;
  } timeline[] = {{124.8f, 0}, {125.2f, 1}, {249.8f, 1}, {250.3f, 2}};
  float now = 0.f;
  for (const auto& t : timeline) {
    StepSeconds(t.at - now, 0.05f);
    now = t.at;
    EXPECT_EQ(counter.raised, t.raised) << t.at;
  }
  game::UiEvents::Instance()->randomEvent->UnregisterListener(counter);
}

TEST_F(BattleControlsTest, ClockReadsMinutesAndSeconds) {
  // Fractions are cut off, not rounded: 59.99 stays at 00:59 and does not become 01:00. Minutes
  // can exceed the two-minute countdown, as 605 s shows.
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{120.f, "02:00"}, {119.5f, "01:59"}, {59.99f, "00:59"}, {0.f, "00:00"}, {605.f, "10:05"}};
  for (const auto& c : cases) EXPECT_EQ(game::UiRandomEventTimer::ClockText(c.seconds), c.text) << c.seconds;
  // About 0.4 s of the countdown has gone by now, leaving roughly 119.6 s, which reads 01:59.
  StepSeconds(5.4f);
  EXPECT_EQ(clock->valueContainer->textUi->GetText(), "01:59") << "on screen once the pause is over";
}

}  // namespace

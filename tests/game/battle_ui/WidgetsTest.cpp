/*
 * Runs the battle UI widgets inside a stepped test engine and reads back what they show: label
 * text, image fill, scale and pooled progress bars. The animation tests start a change, advance
 * time with Step or StepSeconds, and compare once on the way and again after the end. Values on
 * the way are checked with bounds or tolerances because time moves in frames. Tests that show
 * progress bars use a derived fixture which registers the game content first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/BaseProgressBar.h"
#include "game/battle_ui/CircleProgressBar.h"
#include "game/battle_ui/ProgressBarHandler.h"
#include "game/battle_ui/ScaleTweenPopup.h"
#include "game/battle_ui/UiEvents.h"
#include "game/battle_ui/UiImageFillContainer.h"
#include "game/content/GameContent.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UiIntContainer.h"
#include "game/core/UiValueContainer.h"
#include "game/match/UiFaction.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

using testing_support::LogCapture;

class WidgetsTest : public game_tests::GameTest {
 protected:
  engine::Text& MakeText() { return Create("Label").AddComponent<engine::Text>(); }
  // The image gets its type and start amount before the container is attached, so a test begins
  // from a known level.
  game::UiImageFillContainer& MakeFill(float start) {
    engine::GameObject& object = Create("Fill");
    auto& image = object.AddComponent<engine::Image>();
    image.type = engine::Image::Type::Filled;
    image.SetFillAmount(start);
    auto& fill = object.AddComponent<game::UiImageFillContainer>();
    fill.image = image;
    return fill;
  }
};

TEST_F(WidgetsTest, CountingTextReachesItsEndOnlyWhenTheTimeIsUp) {
  engine::Text& text = MakeText();
  auto& counter = text.GetGameObject().AddComponent<game::UiIntContainer>();
  counter.textUi = text;
  counter.SetLerpValue(0, 10, 1.f);
  // Each check comes before its step, so the last one sees the counter after 58 steps. A count
  // rounded to the nearest whole would show 10 from 0.95 s on, where the value is 9.5; the strict
  // bound rules that out.
  for (int frame = 0; frame < 59; ++frame) {
    EXPECT_LT(counter.ShownValue(), 10) << "frame " << frame;
    Step();
  }
  StepSeconds(0.05f);
  EXPECT_EQ(text.GetText(), "10");

  auto& value = text.GetGameObject().AddComponent<game::UiValueContainer>();
  value.textUi = text;
  value.SetLerpValue(1.f, 2.5f, 0.5f);
  Step(10);
  // The shown text is parsed back and only bounded, since its exact digits depend on the frame
  // length.
  const float midway = std::stof(text.GetText());
  EXPECT_GT(midway, 1.f);
  EXPECT_LT(midway, 2.5f);
  StepSeconds(0.5f);
  EXPECT_EQ(text.GetText(), "2.5");
}

TEST_F(WidgetsTest, NumbersShowInTheirShortestForm) {
  engine::Text& text = MakeText();
  auto& value = text.GetGameObject().AddComponent<game::UiValueContainer>();
  value.textUi = text;
  // Whole numbers must show no decimal point and 0.1f no trailing digits, unlike std::to_string,
  // which would give "10.000000" and "0.100000".
  const std::pair<float, const char*> cases[] = {{10.f, "10"}, {2.5f, "2.5"}, {0.1f, "0.1"}, {-3.f, "-3"}};
  for (const auto& [number, shown] : cases) {
    value.SetValue(number);
    EXPECT_EQ(text.GetText(), shown);
  }
  value.SetValue(std::string_view("Deck 1"));
  EXPECT_EQ(text.GetText(), "Deck 1");
}

TEST_F(WidgetsTest, CustomSpeedFillTakesItsDistanceOverItsSpeed) {
  game::UiImageFillContainer& fill = MakeFill(0.2f);
  int ended = 0;
  // The distance 0.8 - 0.2 = 0.6 at 0.3 per second takes 2 s. After 1 s the level is 0.5, after
  // 1.9 s it is 0.77 with the callback still pending, and by 2.05 s both are done.
  fill.SetFillWithCustomSpeed(0.8f, 0.3f, 0.f, [&] { ++ended; });
  StepSeconds(1.f);
  EXPECT_NEAR(fill.GetFillLevel(), 0.5f, 0.02f);
  StepSeconds(0.9f);
  EXPECT_EQ(ended, 0);
  EXPECT_LT(fill.GetFillLevel(), 0.8f);
  StepSeconds(0.15f);
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(fill.GetFillLevel(), 0.8f);
}

TEST_F(WidgetsTest, SmoothFillWaitsItsDelayAndStartsFromTheFillThen) {
  game::UiImageFillContainer& fill = MakeFill(1.f);
  fill.SetFillSmooth(0.f, 1.f, 0.5f);
  StepSeconds(0.4f);
  fill.SetFillImmediately(0.5f);  // changed during the delay: the animation starts from here
  StepSeconds(0.6f);
  // The fill runs from 0.5 s to 1.5 s. At 1 s it is halfway from 0.5 to 0, which is 0.25; a start
  // level captured at the call would give 0.5 here.
  EXPECT_NEAR(fill.GetFillLevel(), 0.25f, 0.03f);
  StepSeconds(1.f);
  EXPECT_FLOAT_EQ(fill.GetFillLevel(), 0.f);
}

TEST_F(WidgetsTest, AFillWithoutSpeedIsLoggedAndSetAtOnce) {
  game::UiImageFillContainer& fill = MakeFill(0.2f);
  LogCapture log;
  bool ended = false;
  // Dividing the distance by a zero speed gives no usable duration. No step follows, so the level,
  // the callback and the single error must all come from within this call.
  fill.SetFillWithCustomSpeed(0.7f, 0.f, 0.f, [&] { ended = true; });
  EXPECT_TRUE(ended);
  EXPECT_FLOAT_EQ(fill.GetFillLevel(), 0.7f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(WidgetsTest, StrategyAndRandomEventsGoThroughTheirChannels) {
  game::UiEvents& events = game::UiEvents::GetOrCreate();
  EXPECT_EQ(&game::UiEvents::GetOrCreate(), &events);
  std::vector<std::string> raised;
  // All three recorders write to one vector, so the order of events across the channels can be
  // checked as well as their number.
  struct Recorder : game::IGameEventListener<game::Void> {
    std::vector<std::string>* log;
    std::string name;
    void OnEventRaised(const game::Void&) override { log->push_back(name); }
  };
  Recorder battle, defence, random;
  battle.log = defence.log = random.log = &raised;
  battle.name = "battle";
  defence.name = "defence";
  random.name = "random";
  events.battleStrategy->RegisterListener(battle);
  events.defenceStrategy->RegisterListener(defence);
  events.randomEvent->RegisterListener(random);

  events.SetStrategyMode(true);
  events.SetStrategyMode(false);
  events.RandomEvent();

  EXPECT_EQ(raised, (std::vector<std::string>{"battle", "defence", "random"}));
  // The recorders are locals, so they leave their channels before going out of scope; otherwise a
  // channel could call a dead listener.
  events.battleStrategy->UnregisterListener(battle);
  events.defenceStrategy->UnregisterListener(defence);
  events.randomEvent->UnregisterListener(random);
}

TEST_F(WidgetsTest, APopupGrowsItsTargetToATimesAndAFifthInHalfASecond) {
  engine::TweenSystem::Install(engine);
  engine::GameObject& target = Create("Badge");
  auto& popup = Create("Popup").AddComponent<game::ScaleTweenPopup>();
  popup.toScale = target.GetTransform();
  // Linear easing makes the halfway value easy to derive: 0.25 s of 0.5 s is half the way from 1
  // to 1.2, so 1.1.
  popup.easeType = engine::Ease::Linear;
  popup.Scale();
  StepSeconds(0.25f);
  EXPECT_NEAR(target.GetTransform().LocalScale().x, 1.1f, 0.02f);
  StepSeconds(0.3f);
  EXPECT_EQ(target.GetTransform().LocalScale(), (engine::Vec3{1.2f, 1.2f, 1.2f}));
}

TEST_F(WidgetsTest, ThePlayersFactionIsSetOncePerSceneAndLeavesWithIt) {
  game::Faction first;
  game::Faction second;
  game::UiFaction::Set(&first);
  game::UiFaction::Set(&second);
  EXPECT_EQ(game::UiFaction::Get(), &first) << "the first faction of a scene stays";

  engine::Engine::RegisterScene("Next Scene", [](engine::Scene&) {});
  engine.LoadSceneAsync("Next Scene");
  // The load is asynchronous, so a step has to pass before the old scene's faction is gone.
  Step();
  EXPECT_EQ(game::UiFaction::Get(), nullptr);
  game::UiFaction::Set(&second);
  EXPECT_EQ(game::UiFaction::Get(), &second) << "the next scene fills it anew";
  // Both factions are locals of this test, so the static pointer must not outlive them.
  game::UiFaction::Clear();
}

class ProgressBarTest : public WidgetsTest {
 protected:
  ProgressBarTest() { game::RegisterGameContent(); }
};

TEST_F(ProgressBarTest, BarsFillOverTheirTimeAndABusyBarIsNeverHandedOutTwice) {
  game::BaseProgressBar* first = game::ProgressBarHandler::ShowProgressBar(game::PBType::Circle, {1.f, 2.f, 3.f}, 1.f);
  ASSERT_NE(first, nullptr);
  StepSeconds(0.5f);
  auto* circle = dynamic_cast<game::CircleProgressBar*>(first);
  ASSERT_NE(circle, nullptr);
  EXPECT_NEAR(circle->Fill(), 0.5f, 0.03f);
  // Half of a one-second bar is half a turn, 360 * 0.5 = 180 degrees.
  EXPECT_NEAR(circle->Arc(), 180.f, 6.f);
  EXPECT_EQ(first->GetTransform().Position(), (engine::Vec3{1.f, 2.f, 3.f}));

  // The first bar is only halfway through its second, so the pool has to grow to two.
  game::BaseProgressBar* second = game::ProgressBarHandler::ShowProgressBar(game::PBType::Circle, {}, 1.f);
  EXPECT_NE(second, first);
  EXPECT_EQ(game::ProgressBarHandler::PooledCount(game::PBType::Circle), 2);
  StepSeconds(1.1f);
  EXPECT_FALSE(first->IsUsing());
  EXPECT_FALSE(first->GetGameObject().ActiveSelf()) << "a full bar hides";
  EXPECT_FALSE(second->GetGameObject().ActiveSelf());

  game::BaseProgressBar* again = game::ProgressBarHandler::ShowProgressBar(game::PBType::Circle, {}, 2.f);
  EXPECT_EQ(again, first) << "the first free bar is reused";
  EXPECT_TRUE(again->GetGameObject().ActiveSelf());
  EXPECT_EQ(game::ProgressBarHandler::PooledCount(game::PBType::Circle), 2);
}

TEST_F(ProgressBarTest, ATemplateWithoutABarIsLoggedAndShowsNothing) {
  // This is a reference into the shared settings, so assigning it redirects the handler to the
  // template registered below.
  std::string& path = game::SettingsLoader::GetSettings().Templates.ProgressBarCircle;
  path = "Templates/Not A Bar";
  engine::Resources::RegisterTemplate(path, [](engine::GameObject& root) { root.SetName("Not A Bar"); });
  LogCapture log;
  EXPECT_EQ(game::ProgressBarHandler::ShowProgressBar(game::PBType::Circle, {}, 1.f), nullptr);
  EXPECT_TRUE(log.Contains("Cannot find BaseProgressBar script"));
  // The failed object must not stay in the pool, where a later request could pick it up.
  EXPECT_EQ(game::ProgressBarHandler::PooledCount(game::PBType::Circle), 0);
}

}  // namespace

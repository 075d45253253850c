/*
 * Builds small menu scenes under one canvas, runs them through real engine frames and checks what
 * a player would see. The fixture supplies the canvas and the tween system; a test then adds its
 * components, wires their public fields by hand and afterwards calls Step, StepSeconds or a layout
 * update. That order matters, since the components read those fields when they first run. The
 * tests cover switching pages, showing an error message, counting down a timer and fitting a grid
 * to its children.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/UiValueContainer.h"
#include "game/menu/FlexibleLayoutGroup.h"
#include "game/menu/ScreenButton.h"
#include "game/menu/ScreenSwapping.h"
#include "game/menu/UIError.h"
#include "game/menu/UITimer.h"
#include "tests/game/core/GameTestEnvironment.h"

namespace {

using engine::GameObject;
using engine::Vec2;

class NavigationTest : public game_tests::GameTest {
 protected:
  NavigationTest() {
    engine::TweenSystem::Install(engine);
    canvas = &Create("Canvas");
    engine::RectTransform::Require(*canvas);
    canvas->AddComponent<engine::Canvas>();
  }
  GameObject& UiChild(GameObject& parent, const std::string& name) {
    GameObject& child = GameObject::Create(name, &parent.GetTransform());
    engine::RectTransform::Require(child);
    return child;
  }
  // Reads the text of the messages directly under root, in child order. A child without a Text
  // anywhere below it adds nothing, so the result can be shorter than the child count.
  std::vector<std::string> MessagesShown(GameObject& root) {
    std::vector<std::string> texts;
    const engine::Transform& t = root.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
      const GameObject& message = t.Child(i).GetGameObject();
      // A replaced message can stay in the child list until the next step, so destroyed children
      // are skipped to get what is really on show.
      if (message.IsDestroyed()) continue;
      if (auto* text = message.GetComponentInChildren<engine::Text>()) texts.push_back(text->GetText());
    }
    return texts;
  }

  GameObject* canvas = nullptr;
};

TEST_F(NavigationTest, APageButtonHidesEveryOtherPageEvenThoseWithInactiveButtons) {
  GameObject& bar = UiChild(*canvas, "Bar");
  std::vector<GameObject*> pages;
  std::vector<game::ScreenButton*> buttons;
  for (int i = 0; i < 3; ++i) {
    pages.push_back(&UiChild(*canvas, "Page " + std::to_string(i)));
    GameObject& slot = UiChild(bar, "Button " + std::to_string(i));
    auto& screenButton = slot.AddComponent<game::ScreenButton>();
    screenButton.button = slot.AddComponent<engine::Button>();
    screenButton.screen = *pages.back();
    buttons.push_back(&screenButton);
  }
  // Done before the first step, so the page bar starts with one button inactive and has to find
  // that button's page all the same.
  buttons[2]->GetGameObject().SetActive(false);  // a page whose button is hidden
  auto& swapping = bar.AddComponent<game::ScreenSwapping>();
  swapping.startScreen = *pages[0];
  int clicked = 0;
  // Counts how often the press on the engine button is passed on through ButtonClicked; the test
  // wants exactly one.
  buttons[1]->ButtonClicked.Add([&] { ++clicked; });
  Step();
  EXPECT_TRUE(pages[0]->ActiveSelf());
  EXPECT_FALSE(pages[1]->ActiveSelf());
  EXPECT_FALSE(pages[2]->ActiveSelf()) << "its button is inactive, yet the start hides it";

  pages[2]->SetActive(true);  // something opened it behind the bar's back
  ASSERT_TRUE(buttons[1]->button->Press());
  EXPECT_FALSE(pages[0]->ActiveSelf());
  EXPECT_TRUE(pages[1]->ActiveSelf());
  EXPECT_FALSE(pages[2]->ActiveSelf());
  EXPECT_EQ(clicked, 1);
}

// Times below count from the second call: one frame after it the message is tiny, at about 0.8 s
// it is full size, at 2.9 s it has shrunk to nothing and at 3.1 s it is gone. The first message is
// cut off after 0.5 s of its own time.
TEST_F(NavigationTest, ASecondMessageReplacesTheFirstAtOnceAndEachIsGoneThreeSecondsLater) {
  GameObject& root = UiChild(*canvas, "Messages");
  auto& errors = canvas->AddComponent<game::UIError>();
  errors.root = root.GetTransform();
  // The template is a name and a function that fills in a fresh object. The Text sits on a child
  // of the message, which is why MessagesShown searches the children too.
  errors.messageTemplate = {"Message", [](GameObject& message) {
                              engine::RectTransform::Require(message);
                              GameObject& label = GameObject::Create("Text", &message.GetTransform());
                              label.AddComponent<engine::Text>();
                            }};
  // Called through the class, with no instance passed, so the call has to reach the component on
  // the canvas by itself.
  game::UIError::CallError(game::UIError::AddCardError);
  StepSeconds(0.5f);
  ASSERT_EQ(MessagesShown(root), std::vector<std::string>{"Add more cards"});
  game::UIError::CallError(game::UIError::FullDeckError);
  EXPECT_EQ(MessagesShown(root), std::vector<std::string>{"Deck is full"}) << "the first goes at once";
  // One frame lets the destroyed first message leave the child list, so the raw count drops to 1.
  Step();
  EXPECT_EQ(root.GetTransform().ChildCount(), 1u);
  EXPECT_NEAR(errors.LastError()->GetTransform().LocalScale().x, 0.f, 0.2f) << "pops in from nothing";
  StepSeconds(0.8f);
  EXPECT_NEAR(errors.LastError()->GetTransform().LocalScale().x, 1.f, 0.05f) << "full size and readable";
  StepSeconds(2.1f);  // 2.9 s after the call
  // Fatal on failure, because the next line dereferences the message.
  ASSERT_NE(errors.LastError(), nullptr);
  EXPECT_NEAR(errors.LastError()->GetTransform().LocalScale().x, 0.f, 1e-3f) << "shrunk away";
  StepSeconds(0.2f);
  EXPECT_EQ(errors.LastError(), nullptr);
  EXPECT_EQ(root.GetTransform().ChildCount(), 0u);
}

TEST_F(NavigationTest, TimerHoldsTwoMinutesForFiveSecondsThenCountsToZero) {
  GameObject& label = UiChild(*canvas, "Timer");
  auto& text = label.AddComponent<engine::Text>();
  auto& value = label.AddComponent<game::UiValueContainer>();
  // The timer reaches the label in two hops: it writes to the value container, which writes to the
  // Text.
  value.textUi = text;
  auto& timer = label.AddComponent<game::UITimer>();
  timer.valueContainer = value;
  Step();
  EXPECT_EQ(text.GetText(), "02:00");
  StepSeconds(4.9f);
  EXPECT_EQ(text.GetText(), "02:00") << "held while the event is presented";
  // About 6.5 s have passed by now. Less the 5 s hold, 1.5 s are counted off: 120 - 1.5 = 118.5,
  // shown as 01:58 because the fraction is cut off.
  StepSeconds(1.6f);
  EXPECT_EQ(text.GetText(), "01:58");
  // Runs well past the end, to show that the timer stops at exactly 0 and does not go negative.
  StepSeconds(120.f);
  EXPECT_EQ(text.GetText(), "00:00");
  EXPECT_EQ(timer.Timer(), 0.f);
  // Seconds are cut, not rounded, so 59.99 gives 00:59, and a negative time is shown as 00:00.
  const struct {
    float seconds;
    const char* shown;
  } cases[] = {{0.f, "00:00"}, {59.99f, "00:59"}, {61.f, "01:01"}, {600.f, "10:00"}, {-3.f, "00:00"}};
  for (const auto& c : cases) EXPECT_EQ(game::UITimer::Format(c.seconds), c.shown) << c.seconds;
}

TEST_F(NavigationTest, FlexibleGridFitsItsChildren) {
  using Fit = game::FlexibleLayoutGroup::FitType;
  struct Case {
    Fit fit;
    // Rows and columns are starting values; the layout may overwrite either one, and the expected
    // pair is what it leaves behind.
    int rows, columns, children;
    int expectRows, expectColumns;
    Vec2 expectCell;
    // Grows to the right and downwards. Read for the two fixed modes alone; the other cases leave
    // it empty.
    Vec2 lastChildTopLeft;  // from the group's top-left corner
  };
  // A 600 x 400 group, 10 spacing, 20 padding on every side.
  const Case cases[] = {
      {Fit::Uniform, 1, 1, 5, 2, 3, {(600.f - 40.f - 20.f) / 3.f, (400.f - 40.f - 10.f) / 2.f}, {}},
      {Fit::FixedColumns, 1, 2, 5, 3, 2, {100.f, 50.f}, {20.f, 20.f + 2.f * 60.f}},
      {Fit::FixedRows, 2, 1, 5, 2, 3, {100.f, 50.f}, {20.f + 110.f, 20.f + 60.f}},
      {Fit::Width, 1, 1, 4, 2, 2, {(600.f - 50.f) / 2.f, (400.f - 50.f) / 2.f}, {}},
  };
  // With five children, Uniform gives 2 rows of 3, so a cell is (600 - 40 - 20) / 3 = 180 wide and
  // (400 - 40 - 10) / 2 = 175 high. In the fixed modes the last child has index 4: with 2 columns
  // it is in column 0, row 2, at (20, 140); with 3 columns it is in column 1, row 1, at (130, 80).
  for (const Case& c : cases) {
    GameObject& group = UiChild(*canvas, "Grid");
    engine::RectTransform::Require(group).SetAnchoredRect({0.5f, 0.5f}, {}, {600.f, 400.f});
    auto& grid = group.AddComponent<game::FlexibleLayoutGroup>();
    grid.fitType = c.fit;
    grid.rows = c.rows;
    grid.columns = c.columns;
    // The fixed modes keep this size, while Uniform and Width replace it with one computed from
    // the group's area.
    grid.cellSize = {100.f, 50.f};
    grid.cellSpacing = {10.f, 10.f};
    grid.padding = {20.f, 20.f, 20.f, 20.f};
    std::vector<engine::RectTransform*> children;
    for (int i = 0; i < c.children; ++i) children.push_back(&engine::RectTransform::Require(UiChild(group, "c")));
    // Lays the canvas out at once, without a frame, and the grid writes its results back into its
    // own fields.
    canvas->GetComponent<engine::Canvas>()->UpdateLayoutForScreen();
    EXPECT_EQ(grid.rows, c.expectRows) << static_cast<int>(c.fit);
    EXPECT_EQ(grid.columns, c.expectColumns) << static_cast<int>(c.fit);
    EXPECT_NEAR(grid.cellSize.x, c.expectCell.x, 1e-3f) << static_cast<int>(c.fit);
    EXPECT_NEAR(grid.cellSize.y, c.expectCell.y, 1e-3f) << static_cast<int>(c.fit);
    const engine::RectTransform& last = *children.back();
    EXPECT_NEAR(last.sizeDelta.x, grid.cellSize.x, 1e-3f);
    if (c.fit == Fit::FixedColumns || c.fit == Fit::FixedRows) {
      // Child i sits at column i mod columns, row i / columns.
      EXPECT_NEAR(last.anchoredPosition.x - last.sizeDelta.x * last.pivot.x, c.lastChildTopLeft.x, 1e-3f);
      // The anchored position is that of the pivot and y points up, so the part of the height
      // above the pivot is added to reach the top edge, and the sign is flipped to get a distance
      // downwards.
      EXPECT_NEAR(-(last.anchoredPosition.y + last.sizeDelta.y * (1.f - last.pivot.y)), c.lastChildTopLeft.y, 1e-3f);
    }
    // Removes this grid before the next case adds its own to the same canvas.
    GameObject::Destroy(group);
    Step();
  }
}

}  // namespace

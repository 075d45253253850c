/*
 * Drives the event system with pointer presses, moves and releases at screen positions, and checks
 * which handlers hear about them. Tests build objects around the screen centre (960, 540), give
 * them a graphic through Block() so the pointer can hit them, and call PointerDown, PointerMove
 * and PointerUp in the order a real pointer would. Results are gathered outside the components, in
 * counters and logs held by reference. The cases cover clicks, refused clicks, drags and drops, an
 * object destroyed by its own click, and a slider.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using ui_test::UiTest;

namespace {

// Writes down every event it receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
 public:
  // Keeps a reference to the log, so the log has to be alive whenever an event is delivered.
  explicit Recorder(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void OnPointerDown(PointerEventData&) override { m_log.push_back(m_name + ":down"); }
  void OnPointerUp(PointerEventData&) override { m_log.push_back(m_name + ":up"); }
  void OnPointerClick(PointerEventData&) override { m_log.push_back(m_name + ":click"); }
  void OnBeginDrag(PointerEventData&) override { m_log.push_back(m_name + ":begin"); }
  // Logs the horizontal movement since the previous pointer event, cut to whole pixels, which lets
  // a test check the deltas along with the order.
  void OnDrag(PointerEventData& d) override { m_log.push_back(m_name + ":drag" + std::to_string(int(d.delta.x))); }
  void OnEndDrag(PointerEventData&) override { m_log.push_back(m_name + ":end"); }
  void OnDrop(PointerEventData&) override { m_log.push_back(m_name + ":drop"); }

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
};

// Only drops: a target for dragged cards.
class DropZone : public Component, public IDropHandler {
 public:
  explicit DropZone(int& drops) : m_drops(drops) {}
  void OnDrop(PointerEventData&) override { ++m_drops; }

 private:
  int& m_drops;
};

class PointerEventsTest : public UiTest {
 protected:
  // The listener captures clicks by reference, so the caller's counter must outlive the last click
  // on this button.
  Button& MakeButton(const char* name, Vec2 position, int& clicks) {
    GameObject& go = Ui(name, Root(), {0.5f, 0.5f}, position, {200.f, 100.f});
    Block(go);
    Button& button = go.AddComponent<Button>();
    button.onClick.Add([&clicks] { ++clicks; });
    return button;
  }
};

TEST_F(PointerEventsTest, PressAndReleaseOnAButtonClicksIt) {
  int clicks = 0;
  MakeButton("ok", {0.f, 0.f}, clicks);
  // The button covers x 860..1060 and y 490..590, so a release 5 pixels off still lands on it,
  // while x 1500 is well outside.
  events->PointerDown(0, {960.f, 540.f});
  events->PointerUp(0, {965.f, 545.f});
  EXPECT_EQ(clicks, 1);
  events->PointerDown(0, {960.f, 540.f});
  events->PointerUp(0, {1500.f, 540.f});
  EXPECT_EQ(clicks, 1) << "released elsewhere: no click";
  events->PointerDown(0, {1500.f, 540.f});
  events->PointerUp(0, {960.f, 540.f});
  EXPECT_EQ(clicks, 1) << "pressed elsewhere: no click";
}

TEST_F(PointerEventsTest, UnusableButtonsRefuseClicks) {
  int clicks = 0;
  Button& button = MakeButton("ok", {0.f, 0.f}, clicks);
  auto click = [&] {
    events->PointerDown(0, {960.f, 540.f});
    events->PointerUp(0, {960.f, 540.f});
  };
  button.interactable = false;
  click();
  EXPECT_EQ(clicks, 0);
  // Press() obeys the same rule as the pointer: it returns false and raises nothing while the
  // button is unusable, and clicks and returns true otherwise.
  EXPECT_FALSE(button.Press());
  button.interactable = true;
  CanvasGroup& group = canvas->GetGameObject().AddComponent<CanvasGroup>();
  group.interactable = false;
  click();
  EXPECT_EQ(clicks, 0) << "a canvas group above turns interaction off";
  group.interactable = true;
  click();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(button.Press());
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEventsTest, DragEventsArriveInOrderAndDropOnTheTarget) {
  std::vector<std::string> log;
  GameObject& card = Ui("card", Root(), {0.5f, 0.5f}, {-400.f, 0.f}, {100.f, 100.f});
  Block(card);
  card.AddComponent<Recorder>(log, "card");
  int drops = 0;
  // The zone spans x 1260..1460, so the release at 1360 lands on it. The card is not moved by its
  // recorder and stays at x 510..610.
  GameObject& zone = Ui("zone", Root(), {0.5f, 0.5f}, {400.f, 0.f}, {200.f, 200.f});
  Block(zone);
  zone.AddComponent<DropZone>(drops);

  events->PointerDown(0, {560.f, 540.f});
  events->PointerMove(0, {565.f, 540.f});  // under the threshold: no drag yet
  events->PointerMove(0, {600.f, 540.f});
  events->PointerMove(0, {1360.f, 540.f});
  events->PointerUp(0, {1360.f, 540.f});
  // The first delta is 600 - 565 = 35, counted from the last move and not from the press; the
  // second is 1360 - 600 = 760. No click is logged once a drag has begun, and the release comes
  // before the end of the drag.
  const std::vector<std::string> expected{"card:down",    "card:begin", "card:drag35",
                                          "card:drag760", "card:up",    "card:end"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(drops, 1);
}

TEST_F(PointerEventsTest, DragStartedOnAButtonInsideADraggableGoesToTheDraggableAndCancelsTheClick) {
  std::vector<std::string> log;
  GameObject& list = Ui("list", Root(), {0.5f, 0.5f}, {}, {600.f, 600.f});
  Block(list);
  list.AddComponent<Recorder>(log, "list");
  int clicks = 0;
  // The button has no drag handler of its own, so a drag started on it goes up to the list.
  GameObject& item = Ui("item", list.GetTransform(), {0.5f, 0.5f}, {}, {200.f, 100.f});
  Block(item);
  Button& button = item.AddComponent<Button>();
  button.onClick.Add([&clicks] { ++clicks; });

  events->PointerDown(0, {960.f, 540.f});
  EXPECT_TRUE(button.IsPressed());
  events->PointerMove(0, {960.f, 600.f});
  EXPECT_FALSE(button.IsPressed()) << "the drag took over: the button let go";
  events->PointerMove(0, {960.f, 540.f});
  events->PointerUp(0, {960.f, 540.f});
  EXPECT_EQ(clicks, 0) << "even when released back on the button";
  // The list logs no press before this, because the button below the pointer took it.
  EXPECT_EQ(log.front(), "list:begin");
  EXPECT_EQ(log.back(), "list:end");
}

TEST_F(PointerEventsTest, HandlerDestroyingItsObjectMidEventIsSafe) {
  int clicks = 0;
  Button& button = MakeButton("self-destruct", {0.f, 0.f}, clicks);
  // A handle that turns false once the object is gone, so it can be tested safely after the
  // destruction, unlike the button reference.
  Ref<GameObject> object(&button.GetGameObject());
  button.onClick.Add([object] {
    if (object) GameObject::Destroy(*object);
  });
  events->PointerDown(0, {960.f, 540.f});
  events->PointerUp(0, {960.f, 540.f});
  // Lets a frame pass before the handle is checked, so the destruction has taken effect.
  Step();
  EXPECT_FALSE(object);
  EXPECT_EQ(clicks, 1);
  // Pressing the same spot again must find nothing there, so the count stays at 1.
  events->PointerDown(0, {960.f, 540.f});
  events->PointerUp(0, {960.f, 540.f});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, SliderFollowsThePointerAndItsFillFollowsTheValue) {
  GameObject& track = Ui("track", Root(), {0.5f, 0.5f}, {}, {400.f, 40.f});  // x 760..1160
  Block(track);
  GameObject& fill = Ui("fill", track.GetTransform(), {0.f, 0.f}, {}, {});
  RectTransform& fillRect = *fill.GetComponent<RectTransform>();
  // Spans the whole track first; the slider then shows its value by moving the right anchor alone.
  fillRect.Stretch();
  Slider& slider = track.AddComponent<Slider>();
  slider.fillRect = &fillRect;
  std::vector<float> seen;
  slider.onValueChanged.Add([&seen](float v) { seen.push_back(v); });

  slider.SetValue(0.25f);
  EXPECT_FLOAT_EQ(fillRect.anchorMax.x, 0.25f) << "headless: the fill's anchors move at once";
  slider.SetValue(3.f);
  // Values are clamped to the range, whose upper end is still 1 here.
  EXPECT_FLOAT_EQ(slider.Value(), 1.f);
  slider.SetValue(1.f);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.f})) << "unchanged values raise nothing";

  slider.maxValue = 10.f;
  slider.wholeNumbers = true;
  // 0.32 of the track gives 3.2 on a range of 0 to 10, rounded to 3; 0.81 gives 8.1, rounded to 8.
  events->PointerDown(0, {760.f + 400.f * 0.32f, 540.f});
  EXPECT_FLOAT_EQ(slider.Value(), 3.f);
  events->PointerMove(0, {760.f + 400.f * 0.81f, 540.f});
  events->PointerUp(0, {760.f + 400.f * 0.81f, 540.f});
  EXPECT_FLOAT_EQ(slider.Value(), 8.f);
  slider.interactable = false;
  // This point is 2.5% along the track and would bring the value down to 0 if the slider still
  // listened.
  events->PointerDown(0, {770.f, 540.f});
  events->PointerUp(0, {770.f, 540.f});
  EXPECT_FLOAT_EQ(slider.Value(), 8.f);
}

}  // namespace

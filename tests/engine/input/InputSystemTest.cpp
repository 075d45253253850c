/*
 * Feeds the input system queued finger and key events and checks what a frame makes of them. Queue
 * calls have no effect until the next Step, which turns them into events, finger state and key
 * edges, so a test queues, steps and then reads. Where a finger comes down decides what it belongs
 * to for the whole gesture: one that starts on the interface neither pans the field nor, by
 * default, counts for pinching. Fingers are told apart by their index, and a move carries the new
 * position, not a distance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class InputSystemTest : public TestWorld {
 protected:
  // The resolution is static state, so it is reset before the canvas is made and again in the
  // destructor; a test that changes it does not pass the change on.
  InputSystemTest() {
    Screen::Reset();  // 1920 x 1080
    input = &InputSystem::Install(engine);
    GameObject& go = Create("Canvas");
    go.AddComponent<Canvas>();
    canvas = &go.GetTransform();
  }
  ~InputSystemTest() override { Screen::Reset(); }

  // With the anchor at (0, 0) the center reads as a screen position, so a finger queued at the
  // same coordinates lands on the button.
  Button& MakeButton(Vec2 center, Vec2 size) {
    GameObject& go = GameObject::Create("button", canvas);
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.SetAnchoredRect({0.f, 0.f}, center, size);
    go.AddComponent<Image>();
    return go.AddComponent<Button>();
  }

  InputSystem* input = nullptr;
  Transform* canvas = nullptr;
};

TEST_F(InputSystemTest, FingersArriveWhenTheNextFrameBegins) {
  std::vector<std::string> log;
  input->FingerDown().Add([&](Finger& f) { log.push_back("down " + std::to_string(f.index)); });
  input->FingerMoved().Add([&](Finger& f) {
    log.push_back("moved " + std::to_string(int(f.ScreenDelta().x)) + "," + std::to_string(int(f.ScreenDelta().y)));
  });
  input->FingerUp().Add([&](Finger& f) { log.push_back("up " + std::to_string(f.index)); });

  input->QueueDown(0, {100.f, 100.f});
  EXPECT_TRUE(log.empty()) << "queued input waits for the frame";
  Step();
  input->QueueMove(0, {130.f, 90.f});
  input->QueueMove(0, {150.f, 80.f});  // two moves in one frame add up
  Step();
  Step();  // no movement: nothing
  input->QueueUp(0, {150.f, 80.f});
  Step();
  const std::vector<std::string> expected{"down 0", "moved 50,-20", "up 0"};
  EXPECT_EQ(log, expected);
  // In the frame of its lift a finger may still be listed with up set, or be gone already; both
  // are accepted here.
  EXPECT_TRUE(input->Fingers().empty() || input->Fingers().front()->up);
  Step();
  EXPECT_TRUE(input->Fingers().empty()) << "lifted fingers are gone the frame after";
}

TEST_F(InputSystemTest, ScaledDeltaIsInReferencePixelsOfA1080HighScreen) {
  Vec2 scaled;
  input->FingerMoved().Add([&](Finger& f) { scaled = f.ScaledDelta(); });
  input->QueueDown(0, {0.f, 0.f});
  Step();
  input->QueueMove(0, {10.f, 20.f});
  Step();
  EXPECT_FLOAT_EQ(scaled.x, 10.f);
  EXPECT_FLOAT_EQ(scaled.y, 20.f);
  // At a height of 540 each pixel is worth 1080 / 540 = 2 reference pixels, so the move by (10,
  // 20) below gives (20, 40).
  Screen::SetResolution(960, 540, false);
  input->QueueMove(0, {20.f, 40.f});
  Step();
  EXPECT_FLOAT_EQ(scaled.x, 20.f) << "half the pixels, the same share of the screen";
  EXPECT_FLOAT_EQ(scaled.y, 40.f);
}

TEST_F(InputSystemTest, QuickShortLiftIsATap) {
  int taps = 0;
  input->FingerTap().Add([&](Finger&) { ++taps; });
  input->QueueDown(1, {500.f, 500.f});
  // The lift is 5 pixels from the start, close enough for a tap, and both events are handled in a
  // single step.
  input->QueueUp(1, {505.f, 500.f});
  Step();
  EXPECT_EQ(taps, 1) << "down and up within one frame still counts";
  input->QueueDown(1, {500.f, 500.f});
  Step();
  input->QueueUp(1, {700.f, 500.f});
  Step();
  EXPECT_EQ(taps, 1) << "too far";
  // The lift below is at the very same point, so only the second spent holding the finger down can
  // rule the tap out.
  input->QueueDown(1, {500.f, 500.f});
  StepSeconds(1.f);
  input->QueueUp(1, {500.f, 500.f});
  Step();
  EXPECT_EQ(taps, 1) << "too slow";
}

TEST_F(InputSystemTest, PinchRatioComparesTheSpreadWithTheLastFrame) {
  input->QueueDown(0, {900.f, 500.f});
  input->QueueDown(1, {1000.f, 500.f});
  Step();
  EXPECT_FLOAT_EQ(input->PinchRatio(), 1.f);
  input->QueueMove(0, {850.f, 500.f});
  input->QueueMove(1, {1050.f, 500.f});
  Step();
  // The ratio is the last frame's spread over this frame's: 100 / 200 = 0.5. Values below 1
  // therefore mean that the fingers moved apart.
  EXPECT_FLOAT_EQ(input->PinchRatio(), 0.5f) << "fingers twice as far apart";
  Step();
  EXPECT_FLOAT_EQ(input->PinchRatio(), 1.f) << "no movement this frame";
  input->QueueMove(1, {950.f, 500.f});
  input->QueueMove(0, {950.f, 500.f});  // both on one point: no spread to compare
  Step();
  // The spread fell from 200 to 0; the neutral 1 comes back instead of a division by zero.
  EXPECT_FLOAT_EQ(input->PinchRatio(), 1.f);
  input->QueueUp(1, {950.f, 500.f});
  Step();
  EXPECT_FLOAT_EQ(input->PinchRatio(), 1.f) << "one finger cannot pinch";
}

// What a battle camera does: pan with fingers that did not start on the interface.
class FieldPanner {
 public:
  // The down event decides for the whole drag, and later moves only look at that decision,
  // wherever the finger has got to. One flag serves all fingers, which fits a test that drags with
  // one at a time. The handlers capture this, so the panner must stay at its address while they
  // are connected.
  explicit FieldPanner(InputSystem& input) {
    m_down = input.FingerDown().Connect([this](Finger& f) { m_dragging = !f.startedOverGui; });
    m_moved = input.FingerMoved().Connect([this](Finger& f) {
      if (m_dragging) pan += f.ScaledDelta();
    });
    m_up = input.FingerUp().Connect([this](Finger&) { m_dragging = false; });
  }
  Vec2 pan;

 private:
  bool m_dragging = false;
  EventConnection m_down, m_moved, m_up;
};

TEST_F(InputSystemTest, DragThatStartsOnAButtonDoesNotReachTheField) {
  int clicks = 0;
  MakeButton({300.f, 100.f}, {200.f, 100.f}).onClick.Add([&] { ++clicks; });
  FieldPanner field(*input);
  input->QueueDown(0, {300.f, 100.f});
  Step();
  input->QueueMove(0, {600.f, 400.f});  // leaves the button and crosses the field
  Step();
  input->QueueMove(0, {900.f, 600.f});
  Step();
  input->QueueUp(0, {900.f, 600.f});
  Step();
  EXPECT_EQ(field.pan, (Vec2{0.f, 0.f})) << "the field never pans";
  EXPECT_EQ(clicks, 0) << "and the button is not clicked";

  input->QueueDown(0, {1200.f, 600.f});
  Step();
  input->QueueMove(0, {1100.f, 650.f});
  Step();
  input->QueueUp(0, {1100.f, 650.f});
  Step();
  // Nothing was added by the first drag, so this is the second one alone: 1100 - 1200 = -100 and
  // 650 - 600 = 50. At 1080 pixels of height the scaled delta equals the pixel delta.
  EXPECT_EQ(field.pan, (Vec2{-100.f, 50.f})) << "a drag that starts on the field pans";

  // Another finger index, with down and up in one frame: a click needs neither the earlier finger
  // nor a frame in between.
  input->QueueDown(2, {300.f, 100.f});
  input->QueueUp(2, {300.f, 100.f});
  Step();
  EXPECT_EQ(clicks, 1) << "a tap on the button clicks it";
}

TEST_F(InputSystemTest, FingersThatStartedOnTheInterfaceDoNotPinch) {
  // Covers x from 760 to 1160 and y from 0 to 200, so both fingers start on the button and are
  // still on it after spreading.
  MakeButton({960.f, 100.f}, {400.f, 200.f});
  input->QueueDown(0, {900.f, 100.f});
  input->QueueDown(1, {1000.f, 100.f});
  Step();
  input->QueueMove(0, {800.f, 100.f});
  input->QueueMove(1, {1100.f, 100.f});
  Step();
  EXPECT_FLOAT_EQ(input->PinchRatio(), 1.f);
  // Passing false lets interface fingers count as well. Their spread grows from 100 to 300, a
  // ratio of about 0.33.
  EXPECT_LT(input->PinchRatio(false), 1.f);
}

TEST_F(InputSystemTest, JoystickFollowsTheFingerWithinItsRadius) {
  GameObject& base = GameObject::Create("stick", canvas);
  base.AddComponent<RectTransform>().SetAnchoredRect({0.f, 0.f}, {200.f, 200.f}, {200.f, 200.f});
  base.AddComponent<Image>();
  GameObject& knob = GameObject::Create("knob", &base.GetTransform());
  RectTransform& knobRect = knob.AddComponent<RectTransform>();
  OnScreenJoystick& stick = base.AddComponent<OnScreenJoystick>();
  stick.handle = &knobRect;
  stick.radius = 80.f;
  // The finger lands on the centre of the stick, so it is held while its value is still zero.
  input->QueueDown(0, {200.f, 200.f});
  Step();
  EXPECT_EQ(stick.Value(), (Vec2{0.f, 0.f}));
  EXPECT_TRUE(stick.IsHeld());
  input->QueueMove(0, {240.f, 200.f});
  Step();
  // 40 pixels to the right over a radius of 80 gives 0.5.
  EXPECT_FLOAT_EQ(stick.Value().x, 0.5f);
  input->QueueMove(0, {200.f, 500.f});  // far beyond the radius: clamped
  Step();
  EXPECT_FLOAT_EQ(stick.Value().y, 1.f);
  // The knob is clamped along with the value: the finger is 300 pixels up, the knob stops at 80.
  EXPECT_FLOAT_EQ(knobRect.anchoredPosition.y, 80.f);
  input->QueueUp(0, {200.f, 500.f});
  Step();
  EXPECT_EQ(stick.Value(), (Vec2{0.f, 0.f}));
  EXPECT_EQ(knobRect.anchoredPosition, (Vec2{0.f, 0.f}));
}

TEST_F(InputSystemTest, KeysAreHeldBetweenTheirEdgesAndAQuickTapIsNotLost) {
  input->QueueKeyDown(Key::Space);
  input->QueueKeyDown(Key::W);
  Step();
  EXPECT_TRUE(input->GetKeyDown(Key::Space));
  EXPECT_TRUE(input->GetKey(Key::W));
  EXPECT_FALSE(input->GetKey(Key::S));
  Step();
  EXPECT_FALSE(input->GetKeyDown(Key::Space)) << "an edge lasts one frame";
  // The held state outlasts the edge: GetKey stays true until a release, while GetKeyDown was true
  // for the first frame only.
  EXPECT_TRUE(input->GetKey(Key::Space));

  input->QueueKeyUp(Key::Space);
  input->QueueKeyDown(Key::D);
  input->QueueKeyUp(Key::D);  // pressed and let go between two frames
  Step();
  EXPECT_TRUE(input->GetKeyUp(Key::Space));
  EXPECT_FALSE(input->GetKey(Key::Space));
  // Both edges of D show in the same frame although the key does not count as held. A check of
  // GetKey alone would miss such a short press.
  EXPECT_TRUE(input->GetKeyDown(Key::D));
  EXPECT_TRUE(input->GetKeyUp(Key::D));
  EXPECT_FALSE(input->GetKey(Key::D));

  input->QueueReleaseAll();  // the window lost focus: its key up will never come
  Step();
  EXPECT_FALSE(input->GetKey(Key::W));
  // W was held since the first step. The forced release gives it a normal up edge, so code that
  // waits for GetKeyUp is served too.
  EXPECT_TRUE(input->GetKeyUp(Key::W));
}

TEST_F(InputSystemTest, EscapeIsTheBackKeyAndTheHostLearnsWhenNobodyTookIt) {
  input->QueueKeyDown(Key::Escape);
  Step();
  EXPECT_TRUE(input->TakeUnclaimedBack()) << "nobody listens: the host may quit";
  EXPECT_FALSE(input->TakeUnclaimedBack()) << "once";
  // Without this release the next Escape down would count as the same press and ask nobody.
  input->QueueKeyUp(Key::Escape);
  Step();

  int asked = 0;
  EventConnection taker = input->BackRequested().Connect([&](bool& handled) {
    ++asked;
    // Setting the flag through the reference claims the press, so TakeUnclaimedBack has nothing to
    // report to the host.
    handled = true;
  });
  input->QueueKeyDown(Key::Escape);
  Step();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(input->TakeUnclaimedBack());
  input->QueueKeyDown(Key::Escape);  // a second down without an up in between is the same press
  Step();
  EXPECT_EQ(asked, 1);
}

}  // namespace

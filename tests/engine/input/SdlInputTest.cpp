/*
 * Feeds hand-built SDL events to an SdlInput and checks what the InputSystem behind it then
 * reports. Handle's return value tells at once whether an event was taken, while fingers and keys
 * change with the next Step(), so the tests step between sending an event and reading its effect.
 * The expected positions rest on a screen of 1920 x 1080 pixels, with y counted from the bottom.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class SdlInputTest : public TestWorld {
 protected:
  // Screen is reached through static calls, so it is reset on both sides of a test to keep one
  // test's screen from leaking into the next.
  SdlInputTest() : input(InputSystem::Install(engine)), sdl(input) { Screen::Reset(); }
  ~SdlInputTest() override { Screen::Reset(); }

  // SDL_Event is a union, so the coordinates must go into the member that the type selects: motion
  // for moves, button for presses and releases. A `which` of SDL_TOUCH_MOUSEID marks an event SDL
  // made up from a touch.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  // SDL gives touch positions as fractions of the window from 0 to 1, not as pixels.
  static SDL_Event Touch(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  // Only the scancode is filled in and the keycode stays zero, so a key can be recognised by its
  // place on the keyboard alone.
  static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }

  // Declared before sdl, which is constructed from it: members are initialised in the order of
  // their declaration.
  InputSystem& input;
  SdlInput sdl;
};

TEST_F(SdlInputTest, MouseBecomesTheMouseFingerInYUpPixels) {
  EXPECT_TRUE(sdl.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 80)));
  Step();
  Finger* f = input.FindFinger(InputSystem::kMouseFinger);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->screenPosition, (Vec2{100.f, 1080.f - 80.f}));
  EXPECT_FALSE(sdl.Handle(Mouse(SDL_MOUSEMOTION, 150, 80, SDL_TOUCH_MOUSEID))) << "touch copies are ignored";
  EXPECT_TRUE(sdl.Handle(Mouse(SDL_MOUSEMOTION, 130, 70)));
  Step();
  // x goes from 100 to 130; SDL's y falls from 80 to 70, which is 10 upwards on a y-up screen.
  EXPECT_EQ(f->ScreenDelta(), (Vec2{30.f, 10.f}));
  EXPECT_TRUE(sdl.Handle(Mouse(SDL_MOUSEBUTTONUP, 130, 70)));
  Step();
  EXPECT_EQ(input.FindFinger(InputSystem::kMouseFinger), nullptr);
  EXPECT_FALSE(sdl.Handle(Mouse(SDL_MOUSEMOTION, 10, 10))) << "moving without a button is no finger";
}

TEST_F(SdlInputTest, TouchFingersGetSmallIndicesAndScreenPositions) {
  sdl.Handle(Touch(SDL_FINGERDOWN, 987654321, 0.25f, 0.5f));
  sdl.Handle(Touch(SDL_FINGERDOWN, 123456789, 0.75f, 0.25f));
  Step();
  ASSERT_EQ(input.Fingers().size(), 2u);
  Finger* first = input.FindFinger(0);
  Finger* second = input.FindFinger(1);
  ASSERT_TRUE(first && second);
  // 0.25 * 1920 = 480 and (1 - 0.5) * 1080 = 540. The second finger's y is (1 - 0.25) * 1080 =
  // 810.
  EXPECT_EQ(first->screenPosition, (Vec2{480.f, 540.f}));
  EXPECT_EQ(second->screenPosition, (Vec2{1440.f, 810.f})) << "touch y runs down, screen y up";
  sdl.Handle(Touch(SDL_FINGERUP, 987654321, 0.25f, 0.5f));
  Step();
  // The id is a new one, so finding index 0 again shows that indices go by what is free and not by
  // SDL's id. The step before it lets the release take effect first.
  sdl.Handle(Touch(SDL_FINGERDOWN, 555, 0.5f, 0.5f));
  Step();
  EXPECT_NE(input.FindFinger(0), nullptr) << "a freed index is reused";
  EXPECT_FALSE(sdl.Handle(Touch(SDL_FINGERDOWN, 7, 0.5f, 0.5f, SDL_MOUSE_TOUCHID))) << "mouse copies are ignored";
}

TEST_F(SdlInputTest, KeysArriveByTheirPlaceAndRepeatsAreNoNewPresses) {
  struct Case {
    SDL_Scancode code;
    Key key;
  };
  // SDL numbers the 0 key after 9, not before 1, so both ends of the digit row are tried.
  for (const Case c : {Case{SDL_SCANCODE_W, Key::W}, Case{SDL_SCANCODE_D, Key::D}, Case{SDL_SCANCODE_1, Key::Num1},
                       Case{SDL_SCANCODE_0, Key::Num0}, Case{SDL_SCANCODE_LEFT, Key::Left},
                       Case{SDL_SCANCODE_SPACE, Key::Space}, Case{SDL_SCANCODE_AC_BACK, Key::Escape}}) {
    SCOPED_TRACE(static_cast<int>(c.code));
    EXPECT_EQ(SdlInput::KeyOf(c.code), c.key);
  }
  EXPECT_FALSE(sdl.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F13))) << "a key the engine does not name";

  EXPECT_TRUE(sdl.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A)));
  EXPECT_FALSE(input.GetKey(Key::A)) << "keys, like fingers, wait for the next frame";
  Step();
  EXPECT_TRUE(input.GetKey(Key::A));
  EXPECT_TRUE(input.GetKeyDown(Key::A));
  // The key was never released, so this press must leave GetKey true without raising GetKeyDown a
  // second time.
  sdl.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, true));
  Step();
  EXPECT_TRUE(input.GetKey(Key::A));
  EXPECT_FALSE(input.GetKeyDown(Key::A)) << "a held key's repeat";
  sdl.Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_A));
  Step();
  EXPECT_FALSE(input.GetKey(Key::A));
  EXPECT_TRUE(input.GetKeyUp(Key::A));
}

}  // namespace

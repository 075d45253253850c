/*
 * Translates SDL events into Queue calls on the input system, with positions turned into y-up
 * screen pixels. Handle is the entry for all of them and keeps a little state between events:
 * which touch id owns which finger index, whether the left button is down, and whether a mirrored
 * finger goes with it. Mouse events that SDL makes from touches, and touches it makes from the
 * mouse, are skipped so that one gesture is not fed twice. The queued input takes effect when the
 * input system begins its next frame.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"

namespace engine {

Key SdlInput::KeyOf(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    // Works because the letters are consecutive in both enums: SDL's C is 2 past its A, as Key::C
    // is past Key::A.
    return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
  }
  // SDL lists 1 to 9, then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Num1) + (scancode - SDL_SCANCODE_1));
  }
  switch (scancode) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return Key::Escape;  // a phone's back button
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    default: return Key::Unknown;
  }
}

// A known id keeps its index until its lift, and a new one takes the lowest free slot. Ids 900 and
// 901 get 0 and 1; once 900 has lifted, the next new finger gets 0.
int SdlInput::FingerIndex(std::int64_t touchFinger) {
  for (int i = 0; i < kMaxFingers; ++i) {
    if (m_fingerUsed[i] && m_fingerIds[i] == touchFinger) return i;
  }
  for (int i = 0; i < kMaxFingers; ++i) {
    if (!m_fingerUsed[i]) {
      m_fingerUsed[i] = true;
      m_fingerIds[i] = touchFinger;
      return i;
    }
  }
  return kMaxFingers - 1;  // more fingers than anyone uses: they share the last index
}

void SdlInput::ReleaseFingerIndex(std::int64_t touchFinger) {
  for (int i = 0; i < kMaxFingers; ++i) {
    if (m_fingerUsed[i] && m_fingerIds[i] == touchFinger) m_fingerUsed[i] = false;
  }
}

Vec2 SdlInput::MouseToScreen(int x, int y) const {
  const float h = static_cast<float>(Screen::Height());
  // SDL counts y down from the top, so it is scaled and then flipped: with height 1080 and
  // pointScale.y 2, y 100 becomes 880.
  return {static_cast<float>(x) * pointScale.x, h - static_cast<float>(y) * pointScale.y};
}

Vec2 SdlInput::Mirror(Vec2 screen) const {
  const Vec2 center{static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f};
  // A reflection through the centre point: on a 1920 by 1080 screen, {1000, 600} maps to {920,
  // 480}.
  return center * 2.f - screen;
}

bool SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      m_lastMouse = MouseToScreen(e.button.x, e.button.y);
      m_mouseDown = true;
      m_input.QueueDown(InputSystem::kMouseFinger, m_lastMouse);
      // Ctrl is read only at the press. Letting go of it during the drag keeps the second finger
      // down until the button lifts or focus is lost, so its down is still matched by a lift.
      m_pinching = (SDL_GetModState() & KMOD_CTRL) != 0;
      if (m_pinching) m_input.QueueDown(InputSystem::kSimulatedFinger, Mirror(m_lastMouse));
      return true;
    case SDL_MOUSEMOTION:
      // Motion without the left button held is no finger and counts as unhandled.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) return false;
      m_lastMouse = MouseToScreen(e.motion.x, e.motion.y);
      m_input.QueueMove(InputSystem::kMouseFinger, m_lastMouse);
      if (m_pinching) m_input.QueueMove(InputSystem::kSimulatedFinger, Mirror(m_lastMouse));
      return true;
    case SDL_MOUSEBUTTONUP:
      // Losing focus clears m_mouseDown, so a button lift that arrives afterwards queues no second
      // lift.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseDown) return false;
      m_lastMouse = MouseToScreen(e.button.x, e.button.y);
      m_mouseDown = false;
      m_input.QueueUp(InputSystem::kMouseFinger, m_lastMouse);
      if (m_pinching) m_input.QueueUp(InputSystem::kSimulatedFinger, Mirror(m_lastMouse));
      m_pinching = false;
      return true;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      int x = 0, y = 0;
      // The wheel event's x and y are scroll amounts, so the pointer's place is asked for
      // separately.
      SDL_GetMouseState(&x, &y);
      // With the flipped direction SDL reports the opposite sign; negating it keeps up positive.
      const float steps = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      m_input.QueueWheel(MouseToScreen(x, y), steps);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // the mouse, already fed as the mouse
      // Touch positions arrive as fractions of the window, so they scale by the screen size and
      // pointScale plays no part. An event y of 0.25 on a 1080-high screen becomes 810.
      const Vec2 screen{e.tfinger.x * static_cast<float>(Screen::Width()),
                        (1.f - e.tfinger.y) * static_cast<float>(Screen::Height())};
      const int index = FingerIndex(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        m_input.QueueDown(index, screen);
      } else if (e.type == SDL_FINGERMOTION) {
        m_input.QueueMove(index, screen);
      } else {
        m_input.QueueUp(index, screen);
        // Freed only after the lift's index has been looked up. Done earlier, the lookup would
        // treat the id as new and could return a different slot.
        ReleaseFingerIndex(e.tfinger.fingerId);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key key = KeyOf(e.key.keysym.scancode);
      if (key == Key::Unknown) return false;
      // Key repeats are reported as handled but not queued.
      if (e.type == SDL_KEYUP) {
        m_input.QueueKeyUp(key);
      } else if (!e.key.repeat) {
        m_input.QueueKeyDown(key);
      }
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The queued release lifts the mouse finger and its mirror, so the flags must agree or
        // later motion would count as a drag.
        m_mouseDown = m_pinching = false;
        m_input.QueueReleaseAll();
      }
      return false;
    default:
      return false;
  }
}

}  // namespace engine

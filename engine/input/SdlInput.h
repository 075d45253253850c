#pragma once
#include <cstdint>

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"

union SDL_Event;

namespace engine {

class InputSystem;

// Feeds SDL's mouse, touch, wheel and key events to the input system (keys by
// their place on the keyboard, so WASD stays WASD on any layout). Mouse and
// window coordinates are multiplied by `pointScale` to reach screen pixels
// (1 when SDL already reports them in the game surface's units). Holding Ctrl
// while dragging adds a second finger mirrored about the screen centre, so a
// desktop can pinch.
class SdlInput {
 public:
  explicit SdlInput(InputSystem& input) : m_input(input) {}

  Vec2 pointScale{1.f, 1.f};

  // True when the event was input and was handled.
  bool Handle(const SDL_Event& event);
  // The engine's key at an SDL scancode's place; Unknown for keys it does not name.
  static Key KeyOf(int scancode);

 private:
  Vec2 MouseToScreen(int x, int y) const;
  Vec2 Mirror(Vec2 screen) const;
  // Touch ids are large numbers; fingers get small indices in arrival order.
  int FingerIndex(std::int64_t touchFinger);
  void ReleaseFingerIndex(std::int64_t touchFinger);

  static constexpr int kMaxFingers = 10;
  std::int64_t m_fingerIds[kMaxFingers] = {};
  bool m_fingerUsed[kMaxFingers] = {};

  InputSystem& m_input;
  bool m_mouseDown = false;
  bool m_pinching = false;
  Vec2 m_lastMouse;
};

}  // namespace engine

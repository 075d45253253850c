/*
 * Finger queries that need the screen height or the interface's listener.
 */
#include "engine/input/Finger.h"

#include "engine/core/Screen.h"
#include "engine/input/PointerListener.h"

namespace engine {

Vec2 Finger::ScaledDelta() const {
  constexpr float kReferenceHeight = 1080.f;
  // At 540 pixels high, a 10-pixel move becomes 20. A height of 0 leaves the delta unscaled.
  const float h = Screen::Height() > 0 ? static_cast<float>(Screen::Height()) : kReferenceHeight;
  return ScreenDelta() * (kReferenceHeight / h);
}

bool Finger::IsOverGui() const {
  PointerListener* ui = PointerListener::Find();
  return ui && ui->IsPointerOverUi(screenPosition);
}

}  // namespace engine

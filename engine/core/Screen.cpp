/*
 * Keeps the display settings in static members and raises the revision when the surface or its
 * insets are set; the display's own size leaves it alone.
 */
#include "engine/core/Screen.h"

namespace engine {

void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (width < 1 || height < 1) return;
  s_size = {width, height};
  s_fullScreen = fullScreen;
  ++s_revision;
}

void Screen::SetDisplayResolution(int width, int height) {
  if (width < 1 || height < 1) return;
  s_display = {width, height};
}

void Screen::SetSafeAreaInsets(Insets insets) {
  // NaN becomes 0 too, since it fails the comparison.
  auto clean = [](float v) { return v > 0.f ? v : 0.f; };
  const Insets cleaned{clean(insets.left), clean(insets.top), clean(insets.right), clean(insets.bottom)};
  if (cleaned == s_insets) return;
  s_insets = cleaned;
  ++s_revision;
}

void Screen::Reset() {
  s_insets = {};
  s_display = kDefault;
  s_size = kDefault;
  s_fullScreen = false;
  s_targetFrameRate = -1;
  ++s_revision;
}

}  // namespace engine

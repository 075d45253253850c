/*
 * Counts the pixels of a frame that come close to a colour, so tests can tell how much of
 * something is visible without fixing its exact outline.
 */
#pragma once
#include <cstdint>

#include "engine/render/Bitmap.h"
#include "engine/render/Rect.h"

namespace render_test {

// Pixels of `frame` within `area` whose colour is within `tolerance` (per channel, 0..255) of `argb`.
inline int CountColor(const engine::Bitmap& frame, std::uint32_t argb, int tolerance = 8,
                      engine::IntRect area = {0, 0, 0, 0}) {
  // The empty default stands for the whole frame. A given area is not clipped here, so it must lie
  // inside the frame.
  if (area.Empty()) area = {0, 0, frame.Width(), frame.Height()};
  int count = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      const std::uint32_t p = frame.Pixel(x, y);
      bool close = true;
      // Visits blue, green and red at bits 0, 8 and 16; alpha is not compared.
      for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((p >> shift) & 0xffu), b = static_cast<int>((argb >> shift) & 0xffu);
        if (a - b > tolerance || b - a > tolerance) close = false;
      }
      if (close) ++count;
    }
  }
  return count;
}

}  // namespace render_test

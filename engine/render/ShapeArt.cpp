/*
 * Paints small interface pictures with VectorCanvas and serves them from the shared ArtCache. The
 * functions that take parameters clamp their sizes, build a key from those parameters and hand the
 * cache a callback that does the painting. A new parameter that changes a picture must go into its
 * key too, or two different pictures would share one entry.
 */
#include "engine/render/ShapeArt.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/render/ArtCache.h"

namespace engine {

Sprite ShapeArt::White() {
  ArtFormat format;
  format.width = format.height = 4;
  return ArtCache::Shared().Get("ui/white", format, [](VectorCanvas& c) { c.Clear(Color::White()); });
}

Sprite ShapeArt::RoundedPanel(int radius, Color fill, Color outline, int outlineWidth) {
  radius = std::max(1, radius);
  outlineWidth = std::max(0, outlineWidth);
  // The border holds the whole corner curve plus one pixel, and the size leaves four pixels
  // between the borders to stretch: radius 8 with outline 3 gives border 12 and size 28.
  const int border = radius + outlineWidth + 1;
  const int size = border * 2 + 4;
  const std::string key =
      fmt::format("ui/panel/{}/{}/{:08x}/{:08x}", radius, outlineWidth, Bitmap::Pack(fill), Bitmap::Pack(outline));
  ArtFormat format;
  format.width = format.height = size;
  format.border = {border, border, border, border};
  return ArtCache::Shared().Get(key, format, [&](VectorCanvas& c) {
    const float s = static_cast<float>(size);
    const float ow = static_cast<float>(outlineWidth);
    if (outlineWidth > 0) c.RoundedRect({0.5f, 0.5f}, {s - 0.5f, s - 0.5f}, static_cast<float>(radius) + ow, outline);
    c.RoundedRect({0.5f + ow, 0.5f + ow}, {s - 0.5f - ow, s - 0.5f - ow}, static_cast<float>(radius), fill);
  });
}

Sprite ShapeArt::Disc(int diameter, Color fill, Color outline, int outlineWidth) {
  diameter = std::max(2, diameter);
  const std::string key =
      fmt::format("ui/disc/{}/{}/{:08x}/{:08x}", diameter, outlineWidth, Bitmap::Pack(fill), Bitmap::Pack(outline));
  ArtFormat format;
  format.width = format.height = diameter;
  return ArtCache::Shared().Get(key, format, [&](VectorCanvas& c) {
    const float r = static_cast<float>(diameter) * 0.5f;
    // The outline is a full disc, and the smaller fill painted over it leaves only the rim
    // showing.
    if (outlineWidth > 0) c.Circle({r, r}, r - 0.5f, outline);
    c.Circle({r, r}, r - 0.5f - static_cast<float>(std::max(0, outlineWidth)), fill);
  });
}

Sprite ShapeArt::Ring(int diameter, int width, Color color) {
  diameter = std::max(2, diameter);
  const std::string key = fmt::format("ui/ring/{}/{}/{:08x}", diameter, width, Bitmap::Pack(color));
  ArtFormat format;
  format.width = format.height = diameter;
  return ArtCache::Shared().Get(key, format, [&](VectorCanvas& c) {
    const float r = static_cast<float>(diameter) * 0.5f;
    const float w = static_cast<float>(std::max(1, width));
    // The radius is pulled in by half the stroke and half a pixel: diameter 20 and width 4 give 10
    // - 2 - 0.5 = 7.5.
    c.Ring({r, r}, r - w * 0.5f - 0.5f, w, color);
  });
}

}  // namespace engine

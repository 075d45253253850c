/*
 * Draws a string as one rasterised sprite placed inside the rectangle. Draw turns the font size
 * into whole target pixels, lets DrawnPixelSize shrink it to the width when asked, gets the sprite
 * from RasterAt and positions it by the alignment. The raster and the fitted size are each cached
 * for the last inputs only, and each cache compares those inputs on every call, so the public
 * fields can change between draws without a dirty flag. PreferredSize measures afresh, outside
 * both caches.
 */
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// AnchorFractionX gives 0, 0.5 or 1, so thresholds midway between them pick the side without an
// exact float comparison.
TextAlign LineAlign(TextAnchor a) {
  const float x = AnchorFractionX(a);
  return x < 0.25f ? TextAlign::Left : (x > 0.75f ? TextAlign::Right : TextAlign::Center);
}
}  // namespace

void Text::SetInt(int value) { text = fmt::format("{}", value); }

const Sprite& Text::RasterAt(int pixelSize, int wrapPixels) {
  const int style = static_cast<int>(fontStyle), align = static_cast<int>(LineAlign(alignment));
  // Every input of Render is part of this key; one left out would let a stale raster be drawn. The
  // integers are compared before the string because they are cheaper. The returned reference is to
  // m_raster, so a later call with other inputs changes what it shows.
  if (pixelSize != m_rasterSize || wrapPixels != m_rasterWrap || style != m_rasterStyle || align != m_rasterAlign ||
      m_rasterText != text) {
    m_raster = TextRenderer::Shared().Render(text, pixelSize, fontStyle, wrapPixels, LineAlign(alignment));
    m_rasterText = text;
    m_rasterSize = pixelSize;
    m_rasterWrap = wrapPixels;
    m_rasterStyle = style;
    m_rasterAlign = align;
  }
  return m_raster;
}

Vec2 Text::PreferredSize() {
  const int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  // Measured at one pixel per canvas unit, so the width serves as a pixel count. Without wrap it
  // is 0, the same value Draw uses for unwrapped text.
  const int wrapUnits = wrap ? static_cast<int>(GetRectTransform().LocalRect().width) : 0;
  return TextRenderer::Shared().Measure(text, px, fontStyle, wrapUnits);
}

int Text::DrawnPixelSize(float scale) {
  const int full = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  if (!shrinkToFit || wrap || text.empty()) return full;
  // A font has whole pixel sizes: the smallest allowed is the one just under minFontSize's.
  const int floorSize = std::clamp(static_cast<int>(std::floor(minFontSize * scale)), 1, full);
  // Rounded down so that a size accepted as fitting stays inside the real width: 100.5 units at
  // scale 1.5 are 150.75 pixels, taken as 150.
  const int width = static_cast<int>(std::floor(GetRectTransform().LocalRect().width * scale));
  const int style = static_cast<int>(fontStyle);
  if (full != m_fitFrom || floorSize != m_fitFloor || width != m_fitWidth || style != m_fitStyle || text != m_fitText) {
    m_fitSize = FittedPixelSize(full, floorSize, width);
    m_fitText = text;
    m_fitFrom = full;
    m_fitFloor = floorSize;
    m_fitWidth = width;
    m_fitStyle = style;
  }
  return m_fitSize;
}

// Glyph widths round to whole pixels, so a line does not shrink in proportion
// to its size: a guess from the full width, then whole steps to the largest that fits.
int Text::FittedPixelSize(int fullSize, int floorSize, int widthPixels) const {
  TextRenderer& renderer = TextRenderer::Shared();
  const auto widthAt = [&](int px) { return renderer.Measure(text, px, fontStyle, 0).x; };
  const float fullWidth = widthAt(fullSize);
  // Besides text that already fits, this covers a floor that leaves no smaller size, which the
  // clamp below relies on for its bounds to be in order, and a zero width, which would be divided
  // by.
  if (floorSize >= fullSize || fullWidth <= static_cast<float>(widthPixels) || fullWidth <= 0.f) return fullSize;
  const float ratio = static_cast<float>(widthPixels) / fullWidth;
  // With a full size of 40 measuring 300 pixels and 200 available, the guess is 40 * 200 / 300,
  // cut to 26. The first loop then steps down while 26 is too wide, the second steps up while 27
  // and so on still fit. At floorSize the text may still be too wide.
  int px = std::clamp(static_cast<int>(static_cast<float>(fullSize) * ratio), floorSize, fullSize - 1);
  while (px > floorSize && widthAt(px) > static_cast<float>(widthPixels)) --px;
  while (px + 1 < fullSize && widthAt(px + 1) <= static_cast<float>(widthPixels)) ++px;
  return px;
}

void Text::Draw(const UiDrawArgs& args) {
  if (text.empty()) return;
  const Color c = DrawColor(args.alpha);
  if (c.a <= 0.f) return;
  const engine::Rect local = GetRectTransform().LocalRect();
  const float scale = args.toTarget.ScaleY();  // target pixels per canvas unit
  if (scale <= 0.f) return;
  const int px = DrawnPixelSize(scale);
  // At least 1, since 0 would mean no wrapping in a very narrow rectangle.
  const int wrapPixels = wrap ? std::max(1, static_cast<int>(local.width * scale)) : 0;
  const Sprite& raster = RasterAt(px, wrapPixels);
  if (!raster.Valid()) return;
  // Place the raster (in target pixels) inside the rectangle by the alignment.
  const float w = static_cast<float>(raster.rect.width) / scale, h = static_cast<float>(raster.rect.height) / scale;
  // The slack left beside the raster is shared out by the fraction: a raster 80 units wide in a
  // rectangle of 200 leaves 120, so centred text starts 60 units in.
  const float x = local.x + (local.width - w) * AnchorFractionX(alignment);
  const float yTop = local.y + local.height - (local.height - h) * AnchorFractionFromTop(alignment);
  const Vec2 topLeft = args.toTarget.Apply({x, yTop});
  if (args.toTarget.AxisAligned()) {
    // Whole pixels keep glyphs crisp.
    const Rect target{std::round(topLeft.x), std::round(topLeft.y), static_cast<float>(raster.rect.width),
                      static_cast<float>(raster.rect.height)};
    // The shadow goes first so the text covers it. Its offset is at least one whole pixel, and its
    // alpha is multiplied by the text's so that both fade together.
    if (shadowOffset > 0.f) {
      const float o = std::max(1.f, std::round(shadowOffset * scale));
      const Color sc{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a};
      args.context.renderer.DrawSprite(raster, {target.x + o, target.y + o, target.width, target.height}, sc);
    }
    args.context.renderer.DrawSprite(raster, target, c);
    return;
  }
  // The raster may be a region of a shared page.
  const float tw = static_cast<float>(raster.texture->Width()), th = static_cast<float>(raster.texture->Height());
  const float u0 = static_cast<float>(raster.rect.x) / tw, u1 = static_cast<float>(raster.rect.x + raster.rect.width) / tw;
  const float v0 = static_cast<float>(raster.rect.y) / th, v1 = static_cast<float>(raster.rect.y + raster.rect.height) / th;
  const Matrix2D& m = args.toTarget;
  // Local y points up while v grows downwards, so the bottom corners at yTop - h take v1 and the
  // top corners v0.
  const RenderVertex quad[4] = {{m.Apply({x, yTop - h}), c, {u0, v1}},
                                {m.Apply({x + w, yTop - h}), c, {u1, v1}},
                                {m.Apply({x + w, yTop}), c, {u1, v0}},
                                {m.Apply({x, yTop}), c, {u0, v0}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  args.context.renderer.DrawTriangles(quad, indices, &raster.texture);
}

}  // namespace engine

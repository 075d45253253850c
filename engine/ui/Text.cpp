#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
TextAlign LineAlign(TextAnchor a) {
  const float x = AnchorFractionX(a);
  return x < 0.25f ? TextAlign::Left : (x > 0.75f ? TextAlign::Right : TextAlign::Center);
}
}  // namespace

void Text::SetInt(int value) { text = fmt::format("{}", value); }

const Sprite& Text::RasterAt(int pixelSize, int wrapPixels) {
  const int style = static_cast<int>(fontStyle), align = static_cast<int>(LineAlign(alignment));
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
  const int wrapUnits = wrap ? static_cast<int>(GetRectTransform().LocalRect().width) : 0;
  return TextRenderer::Shared().Measure(text, px, fontStyle, wrapUnits);
}

void Text::Draw(const UiDrawArgs& args) {
  if (text.empty()) return;
  const Color c = DrawColor(args.alpha);
  if (c.a <= 0.f) return;
  const engine::Rect local = GetRectTransform().LocalRect();
  const float scale = args.toTarget.ScaleY();  // target pixels per canvas unit
  if (scale <= 0.f) return;
  float size = fontSize;
  if (shrinkToFit && !wrap) {
    const Vec2 measured =
        TextRenderer::Shared().Measure(text, std::max(1, static_cast<int>(std::lround(fontSize))), fontStyle, 0);
    if (measured.x > local.width && measured.x > 0.f) size = std::max(minFontSize, fontSize * local.width / measured.x);
  }
  const int px = std::max(1, static_cast<int>(std::lround(size * scale)));
  const int wrapPixels = wrap ? std::max(1, static_cast<int>(local.width * scale)) : 0;
  const Sprite& raster = RasterAt(px, wrapPixels);
  if (!raster.Valid()) return;
  // Place the raster (in target pixels) inside the rectangle by the alignment.
  const float w = static_cast<float>(raster.rect.width) / scale, h = static_cast<float>(raster.rect.height) / scale;
  const float x = local.x + (local.width - w) * AnchorFractionX(alignment);
  const float yTop = local.y + local.height - (local.height - h) * AnchorFractionFromTop(alignment);
  const Vec2 topLeft = args.toTarget.Apply({x, yTop});
  if (args.toTarget.AxisAligned()) {
    // Whole pixels keep glyphs crisp.
    const Rect target{std::round(topLeft.x), std::round(topLeft.y), static_cast<float>(raster.rect.width),
                      static_cast<float>(raster.rect.height)};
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
  const RenderVertex quad[4] = {{m.Apply({x, yTop - h}), c, {u0, v1}},
                                {m.Apply({x + w, yTop - h}), c, {u1, v1}},
                                {m.Apply({x + w, yTop}), c, {u1, v0}},
                                {m.Apply({x, yTop}), c, {u0, v0}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  args.context.renderer.DrawTriangles(quad, indices, &raster.texture);
}

}  // namespace engine

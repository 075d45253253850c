/*
 * Draws a sprite, or a flat colour without one, inside the object's rectangle. Draw works out the
 * tint and the aspect-fitted rectangle, returns early when nothing would show, and hands over by
 * type. The simple, sliced and linear fills end in DrawPart, which pairs a local rectangle with a
 * share of the sprite; the radial fill builds its own triangle fan. Local and uv coordinates have
 * y up while texture rows run down, so texture lookups turn the vertical axis over.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/ShapeArt.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Target-space box of a local rectangle under an axis-aligned map, its edges
// on whole pixels so that neighbouring pieces (nine-slice parts) meet without gaps.
Rect TargetBox(const Matrix2D& m, const Rect& local) {
  // The map may mirror an axis, so the corners are sorted before they form a box.
  const Vec2 a = m.Apply(local.Min()), b = m.Apply(local.Max());
  const float x0 = std::round(std::min(a.x, b.x)), x1 = std::round(std::max(a.x, b.x));
  const float y0 = std::round(std::min(a.y, b.y)), y1 = std::round(std::max(a.y, b.y));
  return Rect::FromMinMax({x0, y0}, {x1, y1});
}

// Sprite region in texture pixels of the sub-rectangle uv (y up within the sprite).
IntRect SourceRegion(const Sprite& s, const Rect& uv) {
  const float x0 = static_cast<float>(s.rect.x) + uv.x * static_cast<float>(s.rect.width);
  const float x1 = static_cast<float>(s.rect.x) + (uv.x + uv.width) * static_cast<float>(s.rect.width);
  // Texture rows run down while uv.y runs up.
  const float top = static_cast<float>(s.rect.y) + (1.f - uv.y - uv.height) * static_cast<float>(s.rect.height);
  // A sprite 64 high at row 0 with uv.y 0 and uv.height 0.25, its bottom quarter, gives rows 48 to
  // 64.
  const float bottom = static_cast<float>(s.rect.y) + (1.f - uv.y) * static_cast<float>(s.rect.height);
  const int ix0 = static_cast<int>(std::lround(x0)), ix1 = static_cast<int>(std::lround(x1));
  const int iy0 = static_cast<int>(std::lround(top)), iy1 = static_cast<int>(std::lround(bottom));
  return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

Vec2 Image::PreferredSize() {
  if (!sprite.Valid()) return Graphic::PreferredSize();
  return {static_cast<float>(sprite.rect.width), static_cast<float>(sprite.rect.height)};
}

Rect Image::AspectFitted(const Rect& local) const {
  if (!preserveAspect || !sprite.Valid() || local.width <= 0.f || local.height <= 0.f) return local;
  const float aspect = static_cast<float>(sprite.rect.width) / static_cast<float>(sprite.rect.height);
  Rect r = local;
  // A 200 by 100 rectangle with a square sprite is too wide: the width becomes 100 and x moves in
  // by 50 to centre it.
  if (local.width / local.height > aspect) {
    r.width = local.height * aspect;
    r.x = local.x + (local.width - r.width) * 0.5f;
  } else {
    r.height = local.width / aspect;
    r.y = local.y + (local.height - r.height) * 0.5f;
  }
  return r;
}

void Image::Draw(const UiDrawArgs& args) {
  const Color c = DrawColor(args.alpha);
  if (c.a <= 0.f) return;
  const Rect local = AspectFitted(GetRectTransform().LocalRect());
  if (local.width <= 0.f || local.height <= 0.f) return;
  switch (type) {
    case Type::Simple:
      DrawSimple(args, local, c);
      return;
    case Type::Sliced:
      // Without borders there is nothing to slice, and DrawSliced divides by the sprite's size, so
      // a missing sprite must not get there.
      if (sprite.Valid() && sprite.border.Any()) {
        DrawSliced(args, local, c);
      } else {
        DrawSimple(args, local, c);
      }
      return;
    case Type::Filled:
      if (fillAmount <= 0.f) return;
      if (fillMethod == FillMethod::Radial360) {
        DrawFilledRadial(args, local, c);
      } else {
        DrawFilledLinear(args, local, c);
      }
      return;
  }
}

void Image::DrawPart(const UiDrawArgs& args, const Rect& local, const Rect& uv, Color color) {
  const Sprite& s = sprite.Valid() ? sprite : ShapeArt::White();
  if (args.toTarget.AxisAligned()) {
    const Rect target = TargetBox(args.toTarget, local);
    // TargetBox sorts the corners and so loses mirroring; these bits carry it to the renderer. Bit
    // 1 marks a mirrored x, bit 2 a positive d, because an upright picture has a negative d. The
    // cast needs SpriteFlip's values to match the bits.
    const SpriteFlip flip = static_cast<SpriteFlip>((args.toTarget.a < 0.f ? 1 : 0) | (args.toTarget.d > 0.f ? 2 : 0));
    if (!sprite.Valid()) {
      args.context.renderer.FillRect(target, color);
      return;
    }
    args.context.renderer.DrawTexture(s.texture, SourceRegion(s, uv), target, color, flip);
    return;
  }
  // A rotated or skewed map cannot be given as a target rectangle, so the corners are mapped one
  // by one and sent as two triangles, without pixel rounding.
  const float tw = static_cast<float>(s.texture->Width()), th = static_cast<float>(s.texture->Height());
  const IntRect src = SourceRegion(s, uv);
  // Half a texel inside the region, so the edges never sample the atlas gap.
  const float u0 = (static_cast<float>(src.x) + 0.5f) / tw, u1 = (static_cast<float>(src.x + src.width) - 0.5f) / tw;
  const float vTop = (static_cast<float>(src.y) + 0.5f) / th;
  const float vBottom = (static_cast<float>(src.y + src.height) - 0.5f) / th;
  const Matrix2D& m = args.toTarget;
  const RenderVertex quad[4] = {{m.Apply(local.Min()), color, {u0, vBottom}},
                                {m.Apply({local.x + local.width, local.y}), color, {u1, vBottom}},
                                {m.Apply(local.Max()), color, {u1, vTop}},
                                {m.Apply({local.x, local.y + local.height}), color, {u0, vTop}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  args.context.renderer.DrawTriangles(quad, indices, &s.texture);
}

void Image::DrawSimple(const UiDrawArgs& args, const Rect& local, Color color) {
  DrawPart(args, local, {0.f, 0.f, 1.f, 1.f}, color);
}

void Image::DrawSliced(const UiDrawArgs& args, const Rect& local, Color color) {
  // Borders keep their pixel size at canvas scale one; they shrink when the rectangle is too small.
  const float sw = static_cast<float>(sprite.rect.width), sh = static_cast<float>(sprite.rect.height);
  const SpriteBorder& b = sprite.border;
  float l = static_cast<float>(b.left), r = static_cast<float>(b.right);
  float bo = static_cast<float>(b.bottom), t = static_cast<float>(b.top);
  // Each axis shrinks by itself: borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each,
  // which leaves no middle.
  const float kx = (l + r) > local.width ? local.width / (l + r) : 1.f;
  const float ky = (bo + t) > local.height ? local.height / (bo + t) : 1.f;
  const float xs[4] = {local.x, local.x + l * kx, local.x + local.width - r * kx, local.x + local.width};
  const float ys[4] = {local.y, local.y + bo * ky, local.y + local.height - t * ky, local.y + local.height};
  // Texture cuts use the unshrunk borders, so a narrow rectangle squeezes the whole border art
  // instead of cropping it.
  const float us[4] = {0.f, static_cast<float>(b.left) / sw, 1.f - static_cast<float>(b.right) / sw, 1.f};
  const float vs[4] = {0.f, static_cast<float>(b.bottom) / sh, 1.f - static_cast<float>(b.top) / sh, 1.f};
  for (int iy = 0; iy < 3; ++iy) {
    for (int ix = 0; ix < 3; ++ix) {
      const Rect part = Rect::FromMinMax({xs[ix], ys[iy]}, {xs[ix + 1], ys[iy + 1]});
      if (part.width <= 0.f || part.height <= 0.f) continue;
      DrawPart(args, part, Rect::FromMinMax({us[ix], vs[iy]}, {us[ix + 1], vs[iy + 1]}), color);
    }
  }
}

void Image::DrawFilledLinear(const UiDrawArgs& args, const Rect& local, Color color) {
  // fillAmount is a public field and may have been set without SetFillAmount, so it is clamped
  // again here.
  const float f = Mathf::Clamp01(fillAmount);
  Rect part = local;
  Rect uv{0.f, 0.f, 1.f, 1.f};
  if (fillMethod == FillMethod::Horizontal) {
    // Rectangle and uv are cut by the same share, so the picture is uncovered rather than
    // squeezed. At 0.25 of a width of 200 the part is 50 wide; from the right it starts 150 in,
    // with uv.x 0.75. An origin other than Right fills from the left.
    part.width = local.width * f;
    uv.width = f;
    if (fillOrigin == FillOrigin::Right) {
      part.x = local.x + local.width - part.width;
      uv.x = 1.f - f;
    }
  } else {
    part.height = local.height * f;
    uv.height = f;
    if (fillOrigin == FillOrigin::Top) {
      part.y = local.y + local.height - part.height;
      uv.y = 1.f - f;
    }
  }
  DrawPart(args, part, uv, color);
}

void Image::DrawFilledRadial(const UiDrawArgs& args, const Rect& local, Color color) {
  const float f = Mathf::Clamp01(fillAmount);
  // The sweep runs in the unit square [-1, 1]^2, so equal angles cover equal
  // shares of the rectangle whatever its aspect.
  float startDeg = 90.f;
  if (fillOrigin == FillOrigin::Right) startDeg = 0.f;
  if (fillOrigin == FillOrigin::Bottom) startDeg = 270.f;
  if (fillOrigin == FillOrigin::Left) startDeg = 180.f;
  const float sweep = f * 360.f * (fillClockwise ? -1.f : 1.f);
  auto squarePoint = [](float deg) {
    const float r = deg * Mathf::Deg2Rad;
    const Vec2 d{std::cos(r), std::sin(r)};
    // Scales the direction until its larger component is 1: 45 degrees gives the corner (1, 1).
    // That component is at least about 0.707, so the divisor is never zero.
    const float k = 1.f / std::max(std::fabs(d.x), std::fabs(d.y));
    return d * k;
  };
  // Points on the square's edge: the start, every corner the sweep passes, the end.
  const float dir = fillClockwise ? -1.f : 1.f;
  struct Corner {
    float travelled;
    float angle;
  };
  Corner corners[4];
  int cornerCount = 0;
  for (int k = 0; k < 4; ++k) {
    const float angle = 45.f + 90.f * static_cast<float>(k);
    // Distance from the start to this corner along the sweep, brought into 0 to 360. Clockwise
    // from 90, the corner at 45 is 45 away and the one at 135 is 315 away.
    float travelled = std::fmod((angle - startDeg) * dir, 360.f);
    if (travelled < 0.f) travelled += 360.f;
    // A corner exactly at the end is left out, as the end point is added to the rim anyway.
    if (travelled > 0.f && travelled < std::fabs(sweep)) corners[cornerCount++] = {travelled, angle};
  }
  for (int i = 1; i < cornerCount; ++i) {  // at most four: insertion sort by distance along the sweep
    for (int j = i; j > 0 && corners[j].travelled < corners[j - 1].travelled; --j)
      std::swap(corners[j], corners[j - 1]);
  }
  // Start, up to four corners and end make at most 6 points; the centre makes 7 vertices, and 5
  // triangles need 15 indices. More rim points would mean enlarging all three arrays.
  Vec2 rim[6];
  int count = 0;
  rim[count++] = squarePoint(startDeg);
  for (int i = 0; i < cornerCount; ++i) rim[count++] = squarePoint(corners[i].angle);
  rim[count++] = squarePoint(startDeg + sweep);

  // Without a sprite the sector is plain colour. With one, texture coordinates
  // stay half a texel inside the region so edge pixels never sample the atlas gap.
  const std::shared_ptr<TextureSource>* texture = sprite.Valid() ? &sprite.texture : nullptr;
  const float tw = texture ? static_cast<float>(sprite.texture->Width()) : 1.f;
  const float th = texture ? static_cast<float>(sprite.texture->Height()) : 1.f;
  const float rw = static_cast<float>(sprite.rect.width), rh = static_cast<float>(sprite.rect.height);
  auto vertexFor = [&](Vec2 sq) {
    const Vec2 frac{(sq.x + 1.f) * 0.5f, (sq.y + 1.f) * 0.5f};  // y up within the rectangle
    const Vec2 localPoint{local.x + frac.x * local.width, local.y + frac.y * local.height};
    Vec2 uv;
    if (texture) {
      uv = {(static_cast<float>(sprite.rect.x) + 0.5f + frac.x * (rw - 1.f)) / tw,
            (static_cast<float>(sprite.rect.y) + 0.5f + (1.f - frac.y) * (rh - 1.f)) / th};
    }
    return RenderVertex{args.toTarget.Apply(localPoint), color, uv};
  };
  RenderVertex vertices[7];
  int indices[15];
  vertices[0] = vertexFor({0.f, 0.f});
  for (int i = 0; i < count; ++i) vertices[i + 1] = vertexFor(rim[i]);
  int n = 0;
  // Triangle fan around the centre, vertex 0. Rim point i sits at vertex i + 1, so count points
  // give count - 1 triangles: half a turn from the top has 4 points and 3 triangles.
  for (int i = 1; i < count; ++i) {
    indices[n++] = 0;
    indices[n++] = i;
    indices[n++] = i + 1;
  }
  args.context.renderer.DrawTriangles(std::span<const RenderVertex>(vertices, static_cast<std::size_t>(count + 1)),
                                      std::span<const int>(indices, static_cast<std::size_t>(n)), texture);
}

}  // namespace engine

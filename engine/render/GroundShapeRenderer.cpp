/*
 * Paints flat markings in the object's local x/z plane by cutting each shape into quads. DrawWorld
 * picks the shape and works out the corners, and DrawQuad lifts them, carries them into the world
 * and hands them to the draw context as polygons. Nothing is kept between frames, so changed
 * fields show at the next draw.
 */
#include "engine/render/GroundShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/DrawContext.h"

namespace engine {
namespace {
constexpr float kLift = 0.01f;  // keeps markings from fighting with the ground
}

Vec3 GroundShapeRenderer::DrawPosition() const { return GetTransform().Position(); }

void GroundShapeRenderer::DrawQuad(DrawContext& context, Vec2 a, Vec2 b, Vec2 c, Vec2 d) const {
  const Transform& t = GetTransform();
  const Vec3 quad[4] = {t.TransformPoint({a.x, kLift, a.y}), t.TransformPoint({b.x, kLift, b.y}),
                        t.TransformPoint({c.x, kLift, c.y}), t.TransformPoint({d.x, kLift, d.y})};
  context.FillWorldPolygon(quad, color);
}

void GroundShapeRenderer::DrawWorld(DrawContext& context) {
  if (!context.camera || color.a <= 0.f) return;
  const float hx = size.x * 0.5f, hz = size.y * 0.5f;
  const float lw = std::max(0.f, lineWidth);
  switch (shape) {
    case Shape::Rect:
      DrawQuad(context, {-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz});
      return;
    case Shape::RectOutline:
      // The first two strips run the full width and the other two fit between them. No corner is
      // painted twice, which would show in a translucent colour.
      DrawQuad(context, {-hx, -hz}, {hx, -hz}, {hx, -hz + lw}, {-hx, -hz + lw});
      DrawQuad(context, {-hx, hz - lw}, {hx, hz - lw}, {hx, hz}, {-hx, hz});
      DrawQuad(context, {-hx, -hz + lw}, {-hx + lw, -hz + lw}, {-hx + lw, hz - lw}, {-hx, hz - lw});
      DrawQuad(context, {hx - lw, -hz + lw}, {hx, -hz + lw}, {hx, hz - lw}, {hx - lw, hz - lw});
      return;
    case Shape::Disc:
    case Shape::Ring: {
      const float fill = Mathf::Clamp01(fillAmount);
      if (fill <= 0.f) return;
      // The slice count shrinks with the fill: 48 segments at 0.25 give 12 slices of 7.5 degrees.
      // At least 3 are kept.
      const int n = std::max(3, static_cast<int>(std::ceil(static_cast<float>(std::max(3, segments)) * fill)));
      // The band grows inward from the diameter: size 2 and line width 0.15 give radii 1 and 0.85.
      const float outer = hx, inner = shape == Shape::Disc ? 0.f : std::max(0.f, hx - lw);
      const float sweep = fill * 2.f * Mathf::Pi;
      for (int i = 0; i < n; ++i) {
        const float a0 = sweep * static_cast<float>(i) / static_cast<float>(n);
        const float a1 = sweep * static_cast<float>(i + 1) / static_cast<float>(n);
        const Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        DrawQuad(context, d0 * inner, d0 * outer, d1 * outer, d1 * inner);
      }
      return;
    }
  }
}

}  // namespace engine

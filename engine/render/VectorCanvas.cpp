/*
 * Draws shapes by testing pixel centres: each shape supplies a bounding box and a function that
 * gives the coverage at a point, mostly from its signed distance to the outline. Composite, or
 * CompositeRows for strokes, turns the box into pixels through the origin and scale, asks for the
 * coverage and passes it to BlendPixel, which mixes the color into the borrowed bitmap. The view
 * is read at draw time, so SetView affects only shapes drawn after it.
 */
#include "engine/render/VectorCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Mathf.h"

namespace engine {
namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = ab.SqrLength();
  // `t` is the nearest point's place along the segment, clamped so that points past an end measure
  // to that end. A segment of no length uses `a` and avoids dividing by zero.
  const float t = len2 > 1e-12f ? Mathf::Clamp01(Vec2::Dot(p - a, ab) / len2) : 0.f;
  return (p - (a + ab * t)).Length();
}

// Angle of `d` in degrees, 0..360.
float AngleOf(Vec2 d) {
  float deg = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
  // atan2 answers -180..180, so straight down comes as -90 and leaves as 270.
  return deg < 0.f ? deg + 360.f : deg;
}

// True when `angle` lies on the counter-clockwise sweep from start to end.
bool InSweep(float angle, float startDeg, float endDeg) {
  // A negative sweep runs clockwise from the start. For 350 to 370, angle 5 gives -345, wrapped to
  // 15, which is within 20. Writing 350 to 10 instead means -340, the long way round clockwise.
  const float sweep = endDeg - startDeg;
  if (sweep >= 360.f || sweep <= -360.f) return true;
  float rel = std::fmod(angle - startDeg, 360.f);
  if (rel < 0.f) rel += 360.f;
  return sweep >= 0.f ? rel <= sweep : (360.f - rel) <= -sweep;
}

// Signed distance to a polygon, negative inside (non-zero winding).
float PolygonDistance(Vec2 p, std::span<const Vec2> pts) {
  float best = std::numeric_limits<float>::max();
  int winding = 0;
  const std::size_t n = pts.size();
  // `j` trails `i` and starts at the last point, so the closing edge is included. Needs at least
  // one point, as n - 1 would wrap at zero; Polygon asks for three.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 a = pts[j], b = pts[i];
    best = std::min(best, SegmentDistance(p, a, b));
    // Counts edges that cross the row to the right of `p`: upward ones add one, downward ones take
    // one off. Including only the lower end of an edge keeps a shared corner from counting twice.
    if (a.y <= p.y) {
      if (b.y > p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) > 0.f) ++winding;
    } else if (b.y <= p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) < 0.f) {
      --winding;
    }
  }
  return winding != 0 ? -best : best;
}

}  // namespace

VectorCanvas::VectorCanvas(Bitmap& target) : m_image(target) {}

void VectorCanvas::SetView(Vec2 originPixels, float pixelsPerUnit) {
  m_origin = originPixels;
  // The scale is a divisor in ToUnits and in the pixel size, so zero or less falls back to 1.
  m_scale = pixelsPerUnit > 0.f ? pixelsPerUnit : 1.f;
}

void VectorCanvas::Clear(Color color) { m_image.Fill(Bitmap::Pack(color)); }

Vec2 VectorCanvas::ToUnits(int px, int rowFromBottom) const {
  // The half pixel aims at the centre: with origin 10 and scale 2, pixel 10 is at 0.25 units.
  return {(static_cast<float>(px) + 0.5f - m_origin.x) / m_scale,
          (static_cast<float>(rowFromBottom) + 0.5f - m_origin.y) / m_scale};
}

void VectorCanvas::BlendPixel(int x, int row, Color c, float coverage) {
  const float sa = c.a * coverage;
  if (sa <= 0.f) return;
  const Color d = Bitmap::Unpack(m_image.Pixel(x, row));
  // Source-over with colors not premultiplied, hence the division by `outA`. Half-covered opaque
  // white over opaque black gives mid grey at alpha 1; over an empty pixel it stays white at alpha
  // 0.5, so edges do not darken.
  const float outA = sa + d.a * (1.f - sa);
  if (outA <= 0.f) return;
  const float keep = d.a * (1.f - sa);
  m_image.SetPixel(x, row,
                   Bitmap::Pack({(c.r * sa + d.r * keep) / outA, (c.g * sa + d.g * keep) / outA,
                                 (c.b * sa + d.b * keep) / outA, outA}));
}

// Walks the pixels under the box and blends `color` by the coverage the shape
// reports for each pixel centre. The coverage callable gets art units and the
// pixel size in units, and answers 0..1.
template <class Coverage>
void VectorCanvas::Composite(Vec2 minUnits, Vec2 maxUnits, Color color, Coverage coverage) {
  // Coverage reaches half a pixel past the outline, so the box grows by one pixel. Clamping to the
  // image leaves the loops empty for a shape wholly off it.
  const float pad = 1.f;
  const int w = m_image.Width(), h = m_image.Height();
  const int x0 = std::max(0, static_cast<int>(std::floor(m_origin.x + minUnits.x * m_scale - pad)));
  const int x1 = std::min(w - 1, static_cast<int>(std::ceil(m_origin.x + maxUnits.x * m_scale + pad)));
  const int b0 = std::max(0, static_cast<int>(std::floor(m_origin.y + minUnits.y * m_scale - pad)));
  const int b1 = std::min(h - 1, static_cast<int>(std::ceil(m_origin.y + maxUnits.y * m_scale + pad)));
  const float pixel = 1.f / m_scale;
  for (int b = b0; b <= b1; ++b) {
    // `b` counts from the bottom and bitmap rows from the top: in a 100-pixel image, b = 0 is row
    // 99.
    const int row = h - 1 - b;
    for (int x = x0; x <= x1; ++x) {
      const float cov = coverage(ToUnits(x, b), pixel);
      if (cov > 0.f) BlendPixel(x, row, color, cov > 1.f ? 1.f : cov);
    }
  }
}

template <class Span, class Coverage>
void VectorCanvas::CompositeRows(Vec2 minUnits, Vec2 maxUnits, Color color, Span span, Coverage coverage) {
  const float pad = 1.f;
  const int w = m_image.Width(), h = m_image.Height();
  const int x0 = std::max(0, static_cast<int>(std::floor(m_origin.x + minUnits.x * m_scale - pad)));
  const int x1 = std::min(w - 1, static_cast<int>(std::ceil(m_origin.x + maxUnits.x * m_scale + pad)));
  const int b0 = std::max(0, static_cast<int>(std::floor(m_origin.y + minUnits.y * m_scale - pad)));
  const int b1 = std::min(h - 1, static_cast<int>(std::ceil(m_origin.y + maxUnits.y * m_scale + pad)));
  const float pixel = 1.f / m_scale;
  for (int b = b0; b <= b1; ++b) {
    const int row = h - 1 - b;
    float lo = 0.f, hi = 0.f;
    // The span depends only on the row's height, so any column will do here.
    if (!span(ToUnits(0, b).y, lo, hi)) continue;
    // One pixel more on both sides, so rounding cannot cut off a partly covered pixel.
    const int from = std::max(x0, static_cast<int>(std::floor(m_origin.x + lo * m_scale)) - 1);
    const int to = std::min(x1, static_cast<int>(std::ceil(m_origin.x + hi * m_scale)) + 1);
    for (int x = from; x <= to; ++x) {
      const float cov = coverage(ToUnits(x, b), pixel);
      if (cov > 0.f) BlendPixel(x, row, color, cov > 1.f ? 1.f : cov);
    }
  }
}

namespace {
// The x range of the points of segment ab within `reach` of the row at height
// y, widened by `reach`: every point closer than that to the segment lies in it.
bool SegmentRowSpan(Vec2 a, Vec2 b, float y, float reach, float& lo, float& hi) {
  const float dy = b.y - a.y;
  float t0 = 0.f, t1 = 1.f;
  // A level segment is near the row along its whole length or not at all, and dividing by `dy`
  // would fail.
  if (std::fabs(dy) < 1e-12f) {
    if (std::fabs(a.y - y) >= reach) return false;
  } else {
    // Solves for the stretch within `reach` of the row. From (0, 0) to (10, 10) with y = 5 and
    // reach 1, t is 0.4 to 0.6, x is 4 to 6, and the widened span is 3 to 7.
    t0 = (y - reach - a.y) / dy;
    t1 = (y + reach - a.y) / dy;
    if (t0 > t1) std::swap(t0, t1);
    t0 = std::max(t0, 0.f);
    t1 = std::min(t1, 1.f);
    if (t0 > t1) return false;
  }
  const float xa = a.x + (b.x - a.x) * t0, xb = a.x + (b.x - a.x) * t1;
  // Widens the range passed in instead of replacing it, so a caller can join several segments; it
  // must start out inverted or valid.
  lo = std::min(lo, std::min(xa, xb) - reach);
  hi = std::max(hi, std::max(xa, xb) + reach);
  return true;
}
}  // namespace

namespace {
// Coverage of a pixel whose centre is `distance` (in pixels) outside an edge.
inline float EdgeCoverage(float distanceUnits, float pixelUnits) {
  // A centre on the edge gives 0.5, half a pixel inside gives 1 and half a pixel outside gives 0.
  // Both arguments are in art units, so their ratio is in pixels.
  return Mathf::Clamp01(0.5f - distanceUnits / pixelUnits);
}
}  // namespace

void VectorCanvas::Line(Vec2 a, Vec2 b, float width, Color color) {
  const Vec2 pts[2] = {a, b};
  Polyline(pts, width, color, false);
}

void VectorCanvas::Polyline(std::span<const Vec2> points, float width, Color color, bool closed) {
  if (points.empty()) return;
  const float r = width * 0.5f;
  Vec2 lo = points[0], hi = points[0];
  for (Vec2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const std::size_t n = points.size();
  // A pixel is touched only closer than half a pixel beyond the stroke's edge: a whole pixel is margin enough.
  const float reach = r + 1.f / m_scale;
  auto span = [&](float y, float& from, float& to) {
    // Starts inverted so that the first segment sets both ends.
    from = std::numeric_limits<float>::max();
    to = -std::numeric_limits<float>::max();
    bool any = false;
    if (n == 1) any = SegmentRowSpan(points[0], points[0], y, reach, from, to);
    // The call stands before `|| any` on purpose: the other way round, `||` would skip it after
    // the first hit and later segments would not widen the range.
    for (std::size_t i = 0; i + 1 < n; ++i) any = SegmentRowSpan(points[i], points[i + 1], y, reach, from, to) || any;
    // With two points the closing edge would only retrace the first one.
    if (closed && n > 2) any = SegmentRowSpan(points[n - 1], points[0], y, reach, from, to) || any;
    return any;
  };
  CompositeRows(lo - Vec2{r, r}, hi + Vec2{r, r}, color, span, [&](Vec2 p, float px) {
    // The nearest segment decides, so the stroke is one union and each pixel is blended once. A
    // single point becomes a round dot.
    float best = n == 1 ? (p - points[0]).Length() : std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < n; ++i) best = std::min(best, SegmentDistance(p, points[i], points[i + 1]));
    if (closed && n > 2) best = std::min(best, SegmentDistance(p, points[n - 1], points[0]));
    return EdgeCoverage(best - r, px);
  });
}

void VectorCanvas::Circle(Vec2 center, float radius, Color color) {
  Composite(center - Vec2{radius, radius}, center + Vec2{radius, radius}, color,
            [&](Vec2 p, float px) { return EdgeCoverage((p - center).Length() - radius, px); });
}

void VectorCanvas::Ring(Vec2 center, float radius, float width, Color color) {
  const float outer = radius + width * 0.5f;
  Composite(center - Vec2{outer, outer}, center + Vec2{outer, outer}, color, [&](Vec2 p, float px) {
    // Distance from the centre line less half the width: with radius 10 and width 2, a point 11.5
    // out is 0.5 outside.
    return EdgeCoverage(std::fabs((p - center).Length() - radius) - width * 0.5f, px);
  });
}

void VectorCanvas::Arc(Vec2 center, float radius, float startDeg, float endDeg, float width, Color color) {
  const float outer = radius + width * 0.5f;
  Composite(center - Vec2{outer, outer}, center + Vec2{outer, outer}, color, [&](Vec2 p, float px) {
    const Vec2 d = p - center;
    // The angle is a yes or no test, so only the curved edges are smoothed, not the two ends.
    if (!InSweep(AngleOf(d), startDeg, endDeg)) return 0.f;
    return EdgeCoverage(std::fabs(d.Length() - radius) - width * 0.5f, px);
  });
}

void VectorCanvas::Pie(Vec2 center, float radius, float startDeg, float endDeg, Color color) {
  Composite(center - Vec2{radius, radius}, center + Vec2{radius, radius}, color, [&](Vec2 p, float px) {
    const Vec2 d = p - center;
    // As in Arc, the straight sides are cut without smoothing.
    if (!InSweep(AngleOf(d), startDeg, endDeg)) return 0.f;
    return EdgeCoverage(d.Length() - radius, px);
  });
}

void VectorCanvas::Ellipse(Vec2 center, Vec2 radii, float rotationDeg, Color color) {
  // The larger radius in both directions makes a box that holds the ellipse at any rotation.
  const float rmax = std::max(radii.x, radii.y);
  // The angle is negated because the point is turned back into the ellipse's own axes, not the
  // ellipse forward.
  const float c = std::cos(-rotationDeg * Mathf::Deg2Rad), s = std::sin(-rotationDeg * Mathf::Deg2Rad);
  Composite(center - Vec2{rmax, rmax}, center + Vec2{rmax, rmax}, color, [&](Vec2 p, float px) {
    const Vec2 d = p - center;
    const Vec2 local{d.x * c - d.y * s, d.x * s + d.y * c};
    // Distance scaled by the smaller radius: close enough for a one-pixel edge.
    const float k = std::sqrt((local.x * local.x) / (radii.x * radii.x) + (local.y * local.y) / (radii.y * radii.y));
    // `k` is 1 on the outline. With radii 10 and 5, the point (12, 0) gives k = 1.2 and a distance
    // of 1, where the true one is 2. Both radii must be above zero, as they are divisors.
    return EdgeCoverage((k - 1.f) * std::min(radii.x, radii.y), px);
  });
}

void VectorCanvas::Polygon(std::span<const Vec2> points, Color color) {
  if (points.size() < 3) return;
  Vec2 lo = points[0], hi = points[0];
  for (Vec2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Composite(lo, hi, color, [&](Vec2 p, float px) { return EdgeCoverage(PolygonDistance(p, points), px); });
}

void VectorCanvas::RoundedRect(Vec2 min, Vec2 max, float radius, Color color) {
  const Vec2 center = (min + max) * 0.5f;
  const Vec2 half = (max - min) * 0.5f;
  // Capped at half the shorter side so corners cannot overlap: 20 x 10 with radius 8 uses 5.
  const float r = std::min({radius, half.x, half.y});
  Composite(min, max, color, [&](Vec2 p, float px) {
    // Folds the point into one quadrant and measures from the corner circle's centre. In a 20 x 10
    // box with radius 2, the middle has q = (-8, -3), so `d` is -3 - 2 = -5, the distance to the
    // nearest side.
    const Vec2 q{std::fabs(p.x - center.x) - (half.x - r), std::fabs(p.y - center.y) - (half.y - r)};
    const Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    const float d = outside.Length() + std::min(std::max(q.x, q.y), 0.f) - r;
    return EdgeCoverage(d, px);
  });
}

void VectorCanvas::FillRect(Vec2 min, Vec2 max, Color color) { RoundedRect(min, max, 0.f, color); }

void VectorCanvas::Glow(Vec2 center, float radius, Color color) {
  Composite(center - Vec2{radius, radius}, center + Vec2{radius, radius}, color, [&](Vec2 p, float) {
    // The fall-off is squared: halfway out, the alpha is a quarter of the color's. `radius` must
    // not be zero.
    const float t = 1.f - (p - center).Length() / radius;
    return t <= 0.f ? 0.f : t * t;
  });
}

}  // namespace engine

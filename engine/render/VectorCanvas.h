#pragma once
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Bitmap.h"

namespace engine {

// Draws anti-aliased vector shapes into an Bitmap: how the game's art is made
// in code. Coordinates are in art units with y up; SetView maps them to pixels
// (by default one unit is one pixel and (0, 0) is the bottom-left corner).
// Angles are in degrees, counter-clockwise from +x. Shapes blend over what is
// already drawn, so draw outlines first and fills on top.
class VectorCanvas {
 public:
  explicit VectorCanvas(Bitmap& target);

  // `originPixels` is where art (0, 0) lands, measured from the bottom-left corner.
  void SetView(Vec2 originPixels, float pixelsPerUnit);
  float PixelsPerUnit() const { return m_scale; }
  Bitmap& Target() { return m_image; }

  void Clear(Color color = Color::Clear());
  // A segment with round ends.
  void Line(Vec2 a, Vec2 b, float width, Color color);
  // Connected segments drawn as one shape (no darker joints when translucent).
  void Polyline(std::span<const Vec2> points, float width, Color color, bool closed = false);
  void Circle(Vec2 center, float radius, Color color);
  void Ring(Vec2 center, float radius, float width, Color color);
  // A stroked arc from startDeg to endDeg (counter-clockwise), flat ends.
  void Arc(Vec2 center, float radius, float startDeg, float endDeg, float width, Color color);
  // A filled sector, as drawn by a progress circle.
  void Pie(Vec2 center, float radius, float startDeg, float endDeg, Color color);
  void Ellipse(Vec2 center, Vec2 radii, float rotationDeg, Color color);
  // Filled with the non-zero winding rule.
  void Polygon(std::span<const Vec2> points, Color color);
  void RoundedRect(Vec2 min, Vec2 max, float radius, Color color);
  void FillRect(Vec2 min, Vec2 max, Color color);
  // A soft disc whose alpha falls from `color.a` at the centre to zero at the edge.
  void Glow(Vec2 center, float radius, Color color);

 private:
  template <class Coverage>
  void Composite(Vec2 minUnits, Vec2 maxUnits, Color color, Coverage coverage);
  // Composite over only the part of each row that `span(y, xMin, xMax)` keeps
  // (art units; false skips the row): a long slanted limb covers a thin strip
  // of its bounding box. Pixels left out must be ones the coverage gives 0.
  template <class Span, class Coverage>
  void CompositeRows(Vec2 minUnits, Vec2 maxUnits, Color color, Span span, Coverage coverage);
  void BlendPixel(int x, int row, Color color, float coverage);
  Vec2 ToUnits(int px, int rowFromBottom) const;

  Bitmap& m_image;
  Vec2 m_origin{0.f, 0.f};
  float m_scale = 1.f;
};

}  // namespace engine

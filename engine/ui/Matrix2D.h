#pragma once
#include <cmath>

#include "engine/core/Vec2.h"

namespace engine {

// A 2-D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix2D {
  float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

  static constexpr Matrix2D Translation(Vec2 t) { return {1.f, 0.f, 0.f, 1.f, t.x, t.y}; }
  static constexpr Matrix2D Scale(Vec2 s) { return {s.x, 0.f, 0.f, s.y, 0.f, 0.f}; }
  static Matrix2D Rotation(float degrees) {
    const float r = degrees * 0.017453292519943295f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0.f, 0.f};
  }

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr Matrix2D operator*(const Matrix2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr float Determinant() const { return a * d - b * c; }
  Matrix2D Inverse() const {
    const float det = Determinant();
    if (std::fabs(det) < 1e-12f) return {0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
    const float k = 1.f / det;
    return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
  }
  // True when the map keeps rectangles axis-aligned.
  constexpr bool AxisAligned() const { return b == 0.f && c == 0.f; }
  // Length of a unit step along local y, in output units.
  float ScaleY() const { return std::sqrt(c * c + d * d); }
  float ScaleX() const { return std::sqrt(a * a + b * b); }
};

}  // namespace engine

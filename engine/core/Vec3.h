/*
 * Three floats passed by value, with arithmetic by component and the geometry built on it:
 * lengths, products, interpolation, stepping and angles. Normalized, MoveTowards and Angle test
 * for tiny lengths before they divide, so zero vectors give a fixed result rather than NaN.
 */
#pragma once
#include <cmath>

namespace engine {

// World space is y-up; the battlefield is the x/z plane.
struct Vec3 {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vec3 Zero() { return {0.f, 0.f, 0.f}; }
  static constexpr Vec3 One() { return {1.f, 1.f, 1.f}; }
  static constexpr Vec3 Up() { return {0.f, 1.f, 0.f}; }
  static constexpr Vec3 Right() { return {1.f, 0.f, 0.f}; }
  static constexpr Vec3 Forward() { return {0.f, 0.f, 1.f}; }

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const {
    float len = Length();
    return len > 1e-6f ? Vec3{x / len, y / len, z / len} : Vec3{};
  }
  constexpr Vec3 Flat() const { return {x, 0.f, z}; }

  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: Cross(Right(), Up()) is Forward(), and swapping them
  // gives its negative.
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr float SqrDistance(Vec3 a, Vec3 b) { return (a - b).SqrLength(); }
  // t is not clamped, so values below 0 or above 1 run past the ends.
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float len = d.Length();
    // Returning `to` itself makes a mover land exactly and not overshoot: going from 0 to 10 along
    // x with maxStep 4 gives 4, 8, then 10. The second test covers a zero distance with a negative
    // maxStep, which would divide by zero below.
    if (len <= maxStep || len < 1e-6f) return to;
    return from + d * (maxStep / len);
  }
  // Unsigned angle in degrees between two directions.
  static float Angle(Vec3 a, Vec3 b) {
    float denom = std::sqrt(a.SqrLength() * b.SqrLength());
    if (denom < 1e-12f) return 0.f;
    float c = Dot(a, b) / denom;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
    c = c < -1.f ? -1.f : (c > 1.f ? 1.f : c);
    return std::acos(c) * 57.29577951308232f;
  }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

}  // namespace engine

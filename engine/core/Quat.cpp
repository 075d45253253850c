/*
 * Builds, blends and takes apart rotations held as unit quaternions. Angles come in and go out in
 * degrees and are radians only inside a function. Euler is composed from three AngleAxis turns and
 * EulerAngles reverses it, so the two must keep the same axis order. RotateTowards measures the
 * gap with Angle and passes a fraction of it to Slerp.
 */
#include "engine/core/Quat.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// The right factor of a product acts first, so roll about z is applied before pitch about x, and
// yaw about y comes last.
Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::Normalized() const {
  float len = std::sqrt(x * x + y * y + z * z + w * w);
  // A length this near zero holds no direction, and dividing by it would give huge or NaN parts.
  if (len < 1e-9f) return Identity();
  return {x / len, y / len, z / len, w / len};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() < 1e-12f) return Identity();
  Vec3 r = Vec3::Cross(up, f);
  if (r.SqrLength() < 1e-12f) r = Vec3::Cross(Vec3::Forward(), f);  // looking straight up or down
  r = r.Normalized();
  Vec3 u = Vec3::Cross(f, r);
  // Matrix with columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch solves first for a component that is large enough to divide by; s is four times
  // that component. Identity has trace 3, so s = 4 and w = 1. A half turn about y has diagonal -1,
  // 1, -1 and trace -1, so the m11 branch runs with s = 4 and y = 1.
  if (trace > 0.f) {
    float s = std::sqrt(trace + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
  if (d < 0.f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sinTheta approaches zero, so a straight blend, normalized again,
  // replaces the division.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float theta = std::acos(d);
  float sinTheta = std::sin(theta);
  float wa = std::sin((1.f - t) * theta) / sinTheta;
  float wb = std::sin(t * theta) / sinTheta;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::Angle(Quat a, Quat b) {
  // The absolute value makes q and -q count as equal, which keeps the result within 0 to 180; the
  // cap keeps rounding from pushing acos out of its domain.
  float d = std::min(std::fabs(Dot(a, b)), 1.f);
  return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * kRadToDeg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3; a limit above the gap ends exactly at t =
  // 1.
  return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): yaw about y, pitch about x, roll about z.
  float sinPitch = 2.f * (w * x - y * z);
  // Rounding can carry the sine slightly past 1, where asin returns NaN.
  sinPitch = std::clamp(sinPitch, -1.f, 1.f);
  float pitch = std::asin(sinPitch);
  float yaw = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y));
  float roll = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z));
  // asin and atan2 give signed angles; -30 becomes 330.
  auto wrap = [](float deg) { return deg < 0.f ? deg + 360.f : deg; };
  return {wrap(pitch * kRadToDeg), wrap(yaw * kRadToDeg), wrap(roll * kRadToDeg)};
}

}  // namespace engine

/*
 * Small float helpers for clamping, blending and stepping, with results held to the given limits.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine::Mathf {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.f;
inline constexpr float Rad2Deg = 180.f / Pi;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Equal ends give 0 instead of a division by zero; reversed ends work too: (20, 10, 15) gives -5 /
// -10 = 0.5.
constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
// Lands exactly on the target: from 3 to 10 in steps of 4 gives 7, then 10.
inline float MoveTowards(float from, float to, float maxStep) {
  if (std::fabs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}
// Truncates toward zero, as every float-to-int conversion of the game does.
inline int TruncToInt(float v) { return static_cast<int>(v); }

}  // namespace engine::Mathf

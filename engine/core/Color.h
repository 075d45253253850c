/*
 * A small constexpr colour value with named presets, usable in compile-time constants; channels
 * are stored as given, without clamping to 0..1.
 */
#pragma once

namespace engine {

// Linear RGBA, each channel 0..1.
struct Color {
  // The defaults make a default-constructed colour opaque white.
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
  // Transparent black: its colour channels are zero as well as its alpha, unlike
  // White().WithAlpha(0.f).
  static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
  static constexpr Color Red() { return {1.f, 0.f, 0.f, 1.f}; }
  static constexpr Color Green() { return {0.f, 1.f, 0.f, 1.f}; }
  static constexpr Color Blue() { return {0.f, 0.f, 1.f, 1.f}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.f}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Compares channels exactly, so computed colours that differ by rounding are unequal.
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine

/*
 * Turns four words of state into 32-bit numbers, and those into integers, floats and points in a
 * circle. Seed fills the state and NextU32 advances it; the other draws go through NextU32, so the
 * number and order of draws decide what a seed yields.
 */
#include "engine/core/RandomStream.h"

#include <cmath>

namespace engine {
namespace {

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Advances x in place, which is why two calls in Seed give different halves of the state.
std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void RandomStream::Seed(std::uint64_t seed) {
  std::uint64_t a = SplitMix64(seed);
  std::uint64_t b = SplitMix64(seed);
  auto& s = m_state.s;
  s[0] = static_cast<std::uint32_t>(a);
  s[1] = static_cast<std::uint32_t>(a >> 32);
  s[2] = static_cast<std::uint32_t>(b);
  s[3] = static_cast<std::uint32_t>(b >> 32);
  // From an all-zero state the shifts and xors would produce zero forever.
  if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

std::uint32_t RandomStream::NextU32() {
  auto& s = m_state.s;
  std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
  std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, since the span of two ints can exceed an int. With span 10, a draw
  // of 0x80000000 scales to 5.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-shift; the bias is below 2^-32 for game-sized ranges.
  std::uint64_t scaled = static_cast<std::uint64_t>(NextU32()) * span;
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(scaled >> 32));
}

// The upper 24 bits fit a float exactly, and dividing by 2^24 - 1 lets both 0 and 1 occur.
float RandomStream::Value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

float RandomStream::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec2 RandomStream::InsideUnitCircle() {
  float angle = Value() * 6.2831853f;
  // The root spreads points evenly by area: a quarter of the draws fall within half the radius, as
  // that disc has a quarter of the area.
  float radius = std::sqrt(Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace engine

#pragma once
#include <cstdint>

#include "engine/core/Vec2.h"

namespace engine {

// A seeded generator (xoshiro128**) with its own mapping to ranges, so a seed
// gives the same numbers on every standard library. Random is the engine's
// shared one; a part that must not share its draws (each side of a battle)
// owns one of these.
class RandomStream {
 public:
  struct State {
    std::uint32_t s[4];
  };

  RandomStream() = default;
  explicit RandomStream(std::uint64_t seed) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint32_t NextU32();
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  float Value();
  Vec2 InsideUnitCircle();

  State GetState() const { return m_state; }
  void SetState(const State& state) { m_state = state; }

 private:
  State m_state{{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x71374491u}};
};

}  // namespace engine

#pragma once
#include <cstdint>

#include "engine/core/RandomStream.h"
#include "engine/core/Vec2.h"

namespace engine {

// The one seeded generator the engine shares (a RandomStream).
class Random {
 public:
  static void Seed(std::uint64_t seed);
  static std::uint32_t NextU32();
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float Value();
  static Vec2 InsideUnitCircle();

  using State = RandomStream::State;
  static State GetState();
  static void SetState(const State& state);
};

}  // namespace engine

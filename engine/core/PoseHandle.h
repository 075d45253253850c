#pragma once
#include <cstdint>

namespace engine {

// Names one pose of a PoseStore. The generation tells a pose from a later one
// in the same slot, so a handle kept past its pose's end is detected, not read.
struct PoseHandle {
  static constexpr std::uint32_t kNoSlot = 0xffffffffu;

  std::uint32_t slot = kNoSlot;
  std::uint32_t generation = 0;

  bool IsNone() const { return slot == kNoSlot; }
  bool operator==(const PoseHandle&) const = default;
};

}  // namespace engine

#pragma once
#include <cstddef>

namespace engine {

// The cache line of the machines we ship on (x86-64, arm64 phones, wasm hosts).
// Layouts that claim to fill or start a line check themselves against this.
inline constexpr std::size_t kCacheLineBytes = 64;

}  // namespace engine

#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// Stable 32-bit id of a state or parameter name (FNV-1a). Hot code keeps the id
// of a name it sets every frame instead of hashing the text each time.
constexpr std::uint32_t AnimatorNameHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace engine

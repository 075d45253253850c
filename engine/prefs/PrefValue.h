#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

// A stored preference. The alternative's index is the kind written next to the
// value on disk, so a key keeps its type across runs; do not reorder.
using PrefValue = std::variant<int, float, std::string>;

enum class PrefKind : int { Int = 0, Float = 1, String = 2 };

// Hashes a key given as std::string or std::string_view alike.
struct PrefKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

// Key -> value, searchable by std::string_view without building a string.
// Hashed, not ordered: a saved formation is hundreds of keys alike but for
// their last digits, and each ordered search compared a dozen of them.
using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;
// Key -> new value, or none for a deletion.
using PrefChanges = std::unordered_map<std::string, std::optional<PrefValue>, PrefKeyHash, std::equal_to<>>;

}  // namespace engine

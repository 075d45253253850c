#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// A stored preference. The alternative's index is the kind written next to the
// value on disk, so a key keeps its type across runs; do not reorder.
using PrefValue = std::variant<int, float, std::string>;

enum class PrefKind : int { Int = 0, Float = 1, String = 2 };

// Key -> value, searchable by std::string_view without building a string.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;
// Key -> new value, or none for a deletion.
using PrefChanges = std::map<std::string, std::optional<PrefValue>, std::less<>>;

}  // namespace engine

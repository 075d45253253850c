/*
 * Looks up numbers by key and turns a failed lookup into a logged error and a 0. The list getters
 * build numbered keys and pass them one by one through GetValue, so a gap in the table does not
 * shift the later elements.
 */
#include "game/core/UnitsSettings.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace game {

float UnitsSettings::GetValue(std::string_view key, const engine::GameObject* caller) const {
  // An empty table has its own message, which tells a table that was never filled from a single
  // missing key.
  if (m_parameters.empty()) {
    engine::Log::Error(fmt::format("Dictionary is empty, can't get '{}'", key), caller);
    return 0.f;
  }
  auto it = m_parameters.find(key);
  if (it == m_parameters.end()) {
    engine::Log::Error(fmt::format("Can't find parameter keyword '{}'", key), caller);
    return 0.f;
  }
  return it->second;
}

std::vector<float> UnitsSettings::GetValueList(std::string_view key, int from, int to,
                                               const engine::GameObject* caller) const {
  std::vector<float> values;
  std::string indexedKey;
  for (int i = from; i < to; ++i) {
    indexedKey.assign(key);
    indexedKey += std::to_string(i);
    values.push_back(GetValue(indexedKey, caller));
  }
  return values;
}

std::vector<int> UnitsSettings::GetValueListInt(std::string_view key, int from, int to,
                                                const engine::GameObject* caller) const {
  std::vector<int> values;
  for (float value : GetValueList(key, from, to, caller)) values.push_back(TruncateToInt(value));
  return values;
}

int UnitsSettings::TruncateToInt(float value) {
  // NaN would fail both range comparisons below and reach the cast.
  if (std::isnan(value)) return 0;
  const double truncated = std::trunc(static_cast<double>(value));
  // Casting a value outside the int range is undefined, so the limits are tested in double, which
  // holds both exactly: 3e9 gives 2147483647, and -2.7 gives -2.
  if (truncated >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (truncated <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(truncated);
}

}  // namespace game

#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// Key to number; keys are case-sensitive and compared byte for byte.
using ParameterDictionary = std::map<std::string, float, std::less<>>;

// The balance table: every number of the game (unit stats, costs, gold rates,
// upgrade costs, rewards, player defaults) read by key. A shared settings asset:
// the settings copy and the stored settings hold the same table.
class UnitsSettings {
 public:
  const ParameterDictionary& Parameters() const { return m_parameters; }
  // Replaces the whole table.
  void UpdateParameters(ParameterDictionary parameters) { m_parameters = std::move(parameters); }
  std::size_t Count() const { return m_parameters.size(); }

  // A missing key (or an empty table) logs an error, with `caller` as its
  // context, and reads as 0.
  float GetValue(std::string_view key, const engine::GameObject* caller = nullptr) const;
  // GetValue(key + i) for from <= i < to, in rising order.
  std::vector<float> GetValueList(std::string_view key, int from, int to,
                                  const engine::GameObject* caller = nullptr) const;
  // The same, each value truncated toward zero.
  std::vector<int> GetValueListInt(std::string_view key, int from, int to,
                                   const engine::GameObject* caller = nullptr) const;

  // A table value where an integer is needed: truncated toward zero, clamped to
  // the int range; not-a-number reads as 0.
  static int TruncateToInt(float value);

 private:
  ParameterDictionary m_parameters;
};

}  // namespace game

#pragma once
#include <functional>
#include <vector>

#include "engine/core/Random.h"

namespace game {

// Random picks of distinct elements, drawn with the engine's seeded generator.
class ArrayExtensions {
 public:
  // `returnArraySize` different integers from 0 .. range - 1, in the order drawn.
  // Asking for more than `range` returns all of them.
  static std::vector<int> GetArrayWithRandomNonReccuringValuesFromZeroToRange(int range, int returnArraySize);
  static std::vector<int> GetArrayFilledOrdinalNums(int size);

  // Up to `numOfReturnValues` different elements, in the order drawn.
  template <class T>
  static std::vector<T> GetRandomNonRepeatingValues(const std::vector<T>& array, int numOfReturnValues) {
    return GetRandomNonRepeatingValues<T>(array, numOfReturnValues, [](const T&) { return true; });
  }
  template <class T>
  static std::vector<T> GetRandomNonRepeatingValues(const std::vector<T>& array, int numOfReturnValues,
                                                    const std::function<bool(const T&)>& returnValueCondition) {
    std::vector<const T*> candidates;
    for (const T& item : array) {
      if (returnValueCondition(item)) candidates.push_back(&item);
    }
    int count = numOfReturnValues < 0 ? 0 : numOfReturnValues;
    if (count > static_cast<int>(candidates.size())) count = static_cast<int>(candidates.size());
    std::vector<T> result;
    result.reserve(static_cast<std::size_t>(count));
    for (int picked = 0; picked < count; ++picked) {
      // Partial Fisher-Yates: swap the pick out of the remaining range.
      int index = engine::Random::Range(picked, static_cast<int>(candidates.size()));
      std::swap(candidates[static_cast<std::size_t>(picked)], candidates[static_cast<std::size_t>(index)]);
      result.push_back(*candidates[static_cast<std::size_t>(picked)]);
    }
    return result;
  }
};

}  // namespace game

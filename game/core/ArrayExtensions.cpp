/*
 * Builds integer lists for index shuffling and random picks without repeats.
 */
#include "game/core/ArrayExtensions.h"

#include <algorithm>
#include <numeric>

namespace game {

// A negative size becomes 0, since the unsigned cast would make it huge; 3 gives 0, 1, 2.
std::vector<int> ArrayExtensions::GetArrayFilledOrdinalNums(int size) {
  std::vector<int> result(static_cast<std::size_t>(std::max(size, 0)));
  std::iota(result.begin(), result.end(), 0);
  return result;
}

std::vector<int> ArrayExtensions::GetArrayWithRandomNonReccuringValuesFromZeroToRange(int range, int returnArraySize) {
  return GetRandomNonRepeatingValues(GetArrayFilledOrdinalNums(range), returnArraySize);
}

}  // namespace game

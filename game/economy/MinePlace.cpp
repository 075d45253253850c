/*
 * Searches the slot flags from the front, so taking clears the lowest free one and freeing sets
 * the lowest taken one, in linear time.
 */
#include "game/economy/MinePlace.h"

#include <algorithm>

namespace game {

bool MinePlace::HasPlace() const { return std::find(slots.begin(), slots.end(), true) != slots.end(); }

bool MinePlace::TryTakePlace() {
  auto it = std::find(slots.begin(), slots.end(), true);
  if (it == slots.end()) return false;
  *it = false;
  return true;
}

void MinePlace::FreeOnePlace() {
  auto it = std::find(slots.begin(), slots.end(), false);
  if (it != slots.end()) *it = true;
}

}  // namespace game

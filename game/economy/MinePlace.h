#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

// The working places of a mine: miners take one when they start digging and
// give one back when they stop. A place belongs to no particular miner, so
// places are taken and freed by position, lowest index first.
class MinePlace : public engine::Component {
 public:
  int factionIndex = 0;
  std::vector<bool> slots;  // true while free; the scene sets how many

  bool HasPlace() const;
  // Takes the first free place; false when all are taken.
  bool TryTakePlace();
  // Frees the first taken place; nothing when all are free.
  void FreeOnePlace();
};

}  // namespace game

#pragma once
#include "game/profile/ChestRewardType.h"

namespace game {

// One reward kind with its rolled range from the parameter table.
class Reward {
 public:
  Reward(int min, int max, ChestRewardType type) : Type(type), RandomMin(min), RandomMax(max) {}

  ChestRewardType Type;
  int RandomMin;
  int RandomMax;  // exclusive

  // A uniform roll in [min, max); a victory's chest fill comes from the tiers
  // of total wins instead, and counts the victory.
  int GetRewardAmount() const;
};

}  // namespace game

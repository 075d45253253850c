#pragma once
#include <vector>

#include "game/profile/RewardResult.h"

namespace game {

// What a finished battle pays, granted at once and flushed as one commit
// before the result window shows it: a victory's gold, chest fill (which
// counts the win) and XP, in this order, with the streak grown; a defeat's
// loss of half an XP roll, with the streak reset.
class BattleRewards {
 public:
  static std::vector<RewardResult> GrantVictory();
  static std::vector<RewardResult> GrantDefeat();

  // Grants one tile's reward of `type` and `amount`; other kinds grant nothing.
  static void Grant(ChestRewardType type, int amount);
};

}  // namespace game

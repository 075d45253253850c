#pragma once
#include "game/core/UnitCard.h"
#include "game/profile/ChestRewardType.h"

namespace game {

// One granted result: a currency amount, or copies of a card.
struct RewardResult {
  ChestRewardType Type = ChestRewardType::GoldReward;
  int Amount = 0;
  UnitCardPtr CardResult;  // empty for currency results; cards live for the process
  bool IsNew = false;      // the card was locked before this grant (shown as "NEW!")
};

}  // namespace game

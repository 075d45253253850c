/*
 * Applies the outcome of a battle to the player's stored values and returns what was granted.
 * Victory and defeat both change the win streak first, pass their amounts through Grant and send
 * the analytics event last.
 */
#include "game/profile/BattleRewards.h"

#include "game/core/GameAnalytics.h"
#include "game/core/PrefsWriteBatch.h"
#include "game/profile/BonusChestStore.h"
#include "game/profile/PlayerDataStorageHandler.h"
#include "game/profile/RewardHandler.h"

namespace game {

void BattleRewards::Grant(ChestRewardType type, int amount) {
  switch (type) {
    case ChestRewardType::XpReward: PlayerDataStorageHandler::AddXp(amount); break;
    case ChestRewardType::GoldReward: PlayerDataStorageHandler::AddGold(amount); break;
    case ChestRewardType::DiamondsReward: PlayerDataStorageHandler::AddDiamonds(amount); break;
    case ChestRewardType::ChestFillCardsDrop:
      PlayerDataStorageHandler::AddAmountToChest(amount);
      BonusChestStore::EnqueueCardToAddToChest(amount);
      break;
    default: break;
  }
}

std::vector<RewardResult> BattleRewards::GrantVictory() {
  std::vector<RewardResult> results;
  {
    // The inner block ends the batch's lifetime before the event is sent.
    PrefsWriteBatch batch;
    PlayerDataStorageHandler::IncreaseWinStreak();
    for (ChestRewardType type :
         {ChestRewardType::GoldReward, ChestRewardType::ChestFillCardsDrop, ChestRewardType::XpReward}) {
      // Read once, so the amount granted and the amount reported are the same.
      const int amount = RewardHandler::GetSpecificReward(type).GetRewardAmount();
      Grant(type, amount);
      results.push_back({type, amount, nullptr, false});
    }
  }
  GameAnalytics::NewProgressionEvent(ProgressionStatus::Complete, "Battle");
  return results;
}

std::vector<RewardResult> BattleRewards::GrantDefeat() {
  std::vector<RewardResult> results;
  {
    PrefsWriteBatch batch;
    PlayerDataStorageHandler::ResetWinStreak();
    // The minus applies before the division, which rounds toward zero: a reward of 5 gives -5 / 2
    // = -2, and a reward of 1 costs nothing.
    const int loss = -RewardHandler::GetSpecificReward(ChestRewardType::XpReward).GetRewardAmount() / 2;
    Grant(ChestRewardType::XpReward, loss);
    results.push_back({ChestRewardType::XpReward, loss, nullptr, false});
  }
  GameAnalytics::NewProgressionEvent(ProgressionStatus::Fail, "Battle");
  return results;
}

}  // namespace game

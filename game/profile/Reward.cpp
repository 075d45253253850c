/*
 * Rolls between the two stored bounds, except for the chest fill, which is handed to
 * RewardHandler.
 */
#include "game/profile/Reward.h"

#include "engine/core/Random.h"
#include "game/profile/RewardHandler.h"

namespace game {

int Reward::GetRewardAmount() const {
  if (Type == ChestRewardType::ChestFillCardsDrop) return RewardHandler::GetChestCardsAmount();
  return engine::Random::Range(RandomMin, RandomMax);
}

}  // namespace game

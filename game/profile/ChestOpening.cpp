/*
 * Rolls a chest's cards and gold, grants them and spends one chest's worth of progress under a
 * single PrefsWriteBatch. Open takes the cards from CustomRewardList, grants them one by one, then
 * lets GoldAmount settle the gold.
 */
#include "game/profile/ChestOpening.h"

#include "game/core/PrefsWriteBatch.h"
#include "game/core/SettingsLoader.h"
#include "game/profile/BonusChestStore.h"
#include "game/profile/PlayerCardsData.h"
#include "game/profile/PlayerDataStorageHandler.h"

namespace game {

RewardHandler::CardsReward ChestOpening::CustomRewardList(bool menuTutorial) {
  if (!menuTutorial) return RewardHandler::GetCardsReward();
  RewardHandler::CardsReward reward;
  for (const UnitCardPtr& card : SettingsLoader::GetSettings().startDeck) {
    if (!card) continue;
    card->LoadData();
    const int defaults = card->CardDefaultAmount();
    // A locked start card, or the Dog even when unlocked, gives its default amount if that is
    // above 0; the others get the amount the handler chooses.
    const bool byDefault = (!card->IsUnlocked() || card->unitName == "Dog") && defaults > 0;
    reward.push_back(byDefault ? RewardHandler::GetSecificCardReward(card, defaults)
                               : RewardHandler::GetSecificCardReward(card));
  }
  return reward;
}

int ChestOpening::GoldAmount(bool noCards, int goldValue) {
  const int rolled = RewardHandler::GetSpecificReward(ChestRewardType::GoldReward).GetRewardAmount();
  // A fixed value replaces the roll; otherwise a chest without cards pays triple, so a roll of 40
  // becomes 120.
  if (goldValue != 0) return goldValue;
  return noCards ? 3 * rolled : rolled;
}

std::vector<RewardResult> ChestOpening::Open(bool menuTutorial) {
  PrefsWriteBatch batch;
  const RewardHandler::CardsReward cards = CustomRewardList(menuTutorial);
  std::vector<RewardResult> results;
  for (const auto& [card, copies] : cards) {
    card->LoadData();
    // The locked state is read before the grant below, because the grant unlocks the card.
    results.push_back({ChestRewardType::AmountOfUnitsToDrop, copies, card, !card->IsUnlocked()});
    PlayerCardsData::IncreaseCardAmountBy(*card, copies);
  }
  const int gold = GoldAmount(cards.empty(), menuTutorial ? TutorialGold : 0);
  results.push_back({ChestRewardType::GoldReward, gold, nullptr, false});
  PlayerDataStorageHandler::AddGold(gold);
  BonusChestStore::SpendChest();
  return results;
}

}  // namespace game

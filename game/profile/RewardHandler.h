#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/UnitCard.h"
#include "game/profile/Reward.h"

namespace game {

// Rolls every reward: a kind's amount from its parameter range, a victory's
// chest fill by tiers of total wins, and a chest's cards.
class RewardHandler {
 public:
  static constexpr std::string_view MinSavedParam = "_min";
  static constexpr std::string_view MaxSavedParam = "_max";
  static constexpr std::string_view ChestOpenAmount = "ChestOpenAmount";  // number of the next chest, from 1
  static constexpr std::string_view ChestRewardDef = "ChestCardsTier";
  static constexpr std::string_view ChestRewardAmounts = "_Max";
  static constexpr std::string_view ChestRewardVictories = "_VictoriesToSet";
  static constexpr int ChestTiers = 4;

  // A chest's cards in pick order: (card, copies).
  using CardsReward = std::vector<std::pair<UnitCardPtr, int>>;

  static Reward GetSpecificReward(ChestRewardType type);
  static Reward GetRandomReward();
  // The fill a victory earns: the last tier (1 to 4) whose threshold the wins
  // stored before it meet, tier 4 when none does. Counts the victory (flushed).
  static int GetChestCardsAmount();
  static int GetVictories();
  // Rolls one chest's content and counts the chest; grants nothing. At most
  // one new unit, never one twice; the first chest ever is the first-drop list.
  static CardsReward GetCardsReward();
  // A draw weighted by drop chance; none (logged) when no card has a ticket.
  static UnitCardPtr GetRandomCard(const std::vector<UnitCardPtr>& pool);
  static std::pair<UnitCardPtr, int> GetSecificCardReward(const UnitCardPtr& card);
  static std::pair<UnitCardPtr, int> GetSecificCardReward(const UnitCardPtr& card, int amount) { return {card, amount}; }

 private:
  static std::vector<UnitCardPtr> DropPool();
  static std::vector<UnitCardPtr> PickCards(std::vector<UnitCardPtr> pool, int units);
  static int CopiesFor(const UnitCard& card);
  static int TierParameter(int tier, std::string_view suffix);
};

}  // namespace game

/*
 * Turns parameter-table entries into reward amounts and chest contents. A chest roll moves the
 * stored chest number on, gathers the eligible cards, draws among them by weighted tickets and
 * then settles the copies of each pick. Win total and chest number are persistent, so asking for a
 * victory's chest fill or for a chest's cards changes state and must happen once per real event.
 */
#include "game/profile/RewardHandler.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/SettingsLoader.h"
#include "game/profile/PlayerCardsData.h"
#include "game/profile/PlayerDataStorageHandler.h"

namespace game {
namespace {

int IntParameter(const std::string& key) { return UnitsSettings::TruncateToInt(SettingsLoader::Parameters().GetValue(key)); }

}  // namespace

Reward RewardHandler::GetSpecificReward(ChestRewardType type) {
  const std::string stem(ChestRewardTypeName(type));
  return Reward(IntParameter(stem + std::string(MinSavedParam)), IntParameter(stem + std::string(MaxSavedParam)), type);
}

Reward RewardHandler::GetRandomReward() {
  // The cast needs the reward kinds to be numbered from 0 without gaps; the upper bound is
  // exclusive.
  return GetSpecificReward(static_cast<ChestRewardType>(engine::Random::Range(0, ChestRewardTypeCount)));
}

int RewardHandler::TierParameter(int tier, std::string_view suffix) {
  return IntParameter(fmt::format("{}{}{}", ChestRewardDef, tier, suffix));
}

int RewardHandler::GetChestCardsAmount() {
  const int wins = GetVictories();
  int result = TierParameter(ChestTiers, ChestRewardAmounts);
  // Later tiers overwrite earlier ones, so thresholds are expected to rise. With thresholds 0, 5,
  // 10 and 20 and 7 stored wins, tiers 1 and 2 match and tier 2's amount is returned.
  for (int tier = 1; tier <= ChestTiers; ++tier) {
    if (TierParameter(tier, ChestRewardVictories) <= wins) result = TierParameter(tier, ChestRewardAmounts);
  }
  PlayerDataStorageHandler::IncreaseWinTotal();
  return result;
}

int RewardHandler::GetVictories() { return PlayerDataStorageHandler::WinTotal(); }

UnitCardPtr RewardHandler::GetRandomCard(const std::vector<UnitCardPtr>& pool) {
  // One ticket per point of drop chance: chances of 3 and 1 make four tickets, so the first card
  // comes up three times in four. Tickets point into the pool, which must stay unchanged until the
  // draw is done.
  std::vector<const UnitCardPtr*> tickets;
  for (const UnitCardPtr& card : pool) {
    if (!card) continue;
    // A balance table with huge chances must not build a huge list.
    const int chance = std::min(card->CardUnlockChance(), 10000);
    for (int i = 0; i < chance; ++i) tickets.push_back(&card);
  }
  if (tickets.empty()) {
    engine::Log::Error(fmt::format("Didnt found cards to give for level - {}", PlayerDataStorageHandler::PlayerLevel()));
    return nullptr;
  }
  return *tickets[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tickets.size())))];
}

std::pair<UnitCardPtr, int> RewardHandler::GetSecificCardReward(const UnitCardPtr& card) {
  return {card, GetSpecificReward(ChestRewardType::AmountOfCardsPerUnitDrop).GetRewardAmount()};
}

std::vector<UnitCardPtr> RewardHandler::DropPool() {
  const int playerLevel = PlayerDataStorageHandler::PlayerLevel();
  std::vector<UnitCardPtr> pool;
  for (const UnitCardPtr& card : PlayerCardsData::AllUnitCards()) {
    if (card) card->LoadData();  // the store decides what is locked
    // Both levels are 0-based here: a card with unlock level 2 joins once the stored level is 2,
    // which the menu shows as 3.
    if (card && card->CardUnlockLevel() <= playerLevel && !card->ReachedMaxLevel()) pool.push_back(card);
  }
  return pool;
}

std::vector<UnitCardPtr> RewardHandler::PickCards(std::vector<UnitCardPtr> pool, int units) {
  std::vector<UnitCardPtr> picked;
  for (int i = 0; i < units; ++i) {
    // Checked again before each draw, so the first locked card picked takes all other locked cards
    // out of the running.
    const bool newOnePicked =
        std::any_of(picked.begin(), picked.end(), [](const UnitCardPtr& c) { return !c->IsUnlocked(); });
    if (newOnePicked) {
      pool.erase(std::remove_if(pool.begin(), pool.end(), [](const UnitCardPtr& c) { return !c->IsUnlocked(); }),
                 pool.end());
    }
    UnitCardPtr card = GetRandomCard(pool);
    // With no tickets left the chest simply holds fewer cards than were asked for.
    if (!card) break;
    picked.push_back(card);
    pool.erase(std::remove(pool.begin(), pool.end(), card), pool.end());
  }
  return picked;
}

int RewardHandler::CopiesFor(const UnitCard& card) {
  // A locked card with a non-zero default amount arrives in exactly that number; other cards get a
  // rolled one.
  if (!card.IsUnlocked() && card.CardDefaultAmount() != 0) return card.CardDefaultAmount();
  return GetSpecificReward(ChestRewardType::AmountOfCardsPerUnitDrop).GetRewardAmount();
}

RewardHandler::CardsReward RewardHandler::GetCardsReward() {
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  const int chest = store.GetInt(ChestOpenAmount, 1);
  // Stored before the pool is looked at, so a chest that turns out empty is counted too. The first
  // call reads 1 and leaves 2, which sends the next chest down the weighted path.
  store.SetInt(ChestOpenAmount, chest + 1);
  const int units = GetSpecificReward(ChestRewardType::AmountOfUnitsToDrop).GetRewardAmount();
  std::vector<UnitCardPtr> pool = DropPool();
  if (pool.empty()) return {};
  std::vector<UnitCardPtr> picked;
  if (chest == 1) {
    for (const UnitCardPtr& card : SettingsLoader::GetSettings().FirstDropList) {
      if (card) picked.push_back(card);
    }
  } else {
    picked = PickCards(std::move(pool), units);
  }
  CardsReward reward;
  for (const UnitCardPtr& card : picked) {
    // First-drop cards come straight from the settings, and CopiesFor depends on the locked state,
    // so it is loaded first.
    card->LoadData();
    reward.emplace_back(card, CopiesFor(*card));
  }
  return reward;
}

}  // namespace game

/*
 * Keeps the sorted list of collectable cards in memory and derives prices, progress, level gates
 * and scaled stats from a card's level and copies. The gold, card and player-level requirements
 * pass through HasNextLevel first, and the gold and card ones then read their list at the card's
 * current level through RequirementAt. UpgradePlayerCard checks neither gold nor copies, so that
 * is up to its caller.
 */
#include "game/profile/PlayerCardsData.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/GameAnalytics.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UnitReferences.h"
#include "game/profile/PlayerDataStorageHandler.h"

namespace game {
namespace {

std::vector<UnitCardPtr>& CachedCards() {
  static std::vector<UnitCardPtr> cards;
  return cards;
}

}  // namespace

// An empty cache counts as not loaded, so settings without a usable card are searched again on
// each call.
const std::vector<UnitCardPtr>& PlayerCardsData::AllUnitCards() {
  if (!CachedCards().empty()) return CachedCards();
  return LoadUnitCardsFromResources();
}

// Rebuilds the list even when it is cached. References handed out earlier still name the same
// vector, but iterators into it become invalid.
const std::vector<UnitCardPtr>& PlayerCardsData::LoadUnitCardsFromResources() {
  std::vector<UnitCardPtr> cards;
  for (const UnitCardPtr& card : SettingsLoader::GetSettings().UnitCards) {
    // Null entries must go here, since the sorts below dereference every card.
    if (card && card->name.find("unused") == std::string::npos) cards.push_back(card);
  }
  std::stable_sort(cards.begin(), cards.end(), [](const UnitCardPtr& a, const UnitCardPtr& b) {
    return a->CardUnlockLevel() < b->CardUnlockLevel();
  });
  // This sort has to be stable to keep the unlock-level order within both groups: cards with
  // unlock levels 1, 3 and 5, of which 3 and 5 are unlocked, end up as 3, 5, 1. A card unlocked
  // later keeps its place until the list is rebuilt.
  std::stable_sort(cards.begin(), cards.end(),
                   [](const UnitCardPtr& a, const UnitCardPtr& b) { return a->IsUnlocked() && !b->IsUnlocked(); });
  CachedCards() = std::move(cards);
  return CachedCards();
}

void PlayerCardsData::IncreaseCardAmountBy(UnitCard& card, int by) { card.IncreaseAmountBy(by); }

void PlayerCardsData::UpgradePlayerCard(UnitCard& card) {
  if (!card.IsUnlocked()) {
    engine::Log::Error(fmt::format("Locked card '{}' cannot be upgraded", card.unitNameKey));
    return;
  }
  const int maxLevel = UnitReferences::MaxCardLevel();
  // Remembered before the level changes, so the event is sent by the upgrade that reaches the top
  // and not again for a card already there.
  const bool wasBelowTop = card.level < maxLevel;
  card.level = std::min(card.level + 1, maxLevel);
  if (wasBelowTop && card.ReachedMaxLevel()) {
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Undefined, "Unit Reached max level: " + card.unitNameKey);
  }
  card.Save();
}

bool PlayerCardsData::HasNextLevel(const UnitCard& card) {
  return card.IsUnlocked() && card.level < UnitReferences::MaxCardLevel();
}

// The lists cover stored levels 0 to 8; a level beyond them (a top level above 9) has no price.
int PlayerCardsData::RequirementAt(const std::vector<int>& list, const UnitCard& card) {
  if (card.level < 0 || card.level >= static_cast<int>(list.size())) {
    engine::Log::Error(fmt::format("No upgrade requirement for level {} of card '{}'", card.level, card.unitNameKey));
    return 0;
  }
  return list[static_cast<std::size_t>(card.level)];
}

int PlayerCardsData::GetCardUpgradeCostInGold(const UnitCard& card) {
  return HasNextLevel(card) ? RequirementAt(UnitReferences::UpgradeRequirementInGold(), card) : 0;
}

int PlayerCardsData::CardUpgradeRequirementInCards(const UnitCard& card) {
  return HasNextLevel(card) ? RequirementAt(UnitReferences::UpgradeRequirementInCards(), card) : 0;
}

float PlayerCardsData::GetCardUpgradeProgress(const UnitCard& card) {
  if (!HasNextLevel(card)) return 0.f;
  const int required = CardUpgradeRequirementInCards(card);
  if (required <= 0) return 1.f;  // nothing to collect: the bar shows full
  // 5 copies of 20 give 0.25, and 30 give 1.5.
  return static_cast<float>(card.amount) / static_cast<float>(required);
}

int PlayerCardsData::CardUpgradePlayerLevelRequirement(const UnitCard& card) {
  if (!HasNextLevel(card)) return 0;
  // Stored levels start at 0 while the key counts from 1 and names the level to be reached, so a
  // card stored at level 0 asks for the key ending in 2.
  const std::string key =
      std::string(UnitReferences::ParamKeyCardUpgradePlayerMinLevel) + std::to_string(card.level + 2);
  return UnitsSettings::TruncateToInt(SettingsLoader::Parameters().GetValue(key));
}

// Weighs copies and the top level only; gold and the player's level are left to
// IsUpgradeAvailable.
bool PlayerCardsData::CheckCardCanUpgrade(const UnitCard& card) {
  return card.level < UnitReferences::MaxCardLevel() && card.amount >= CardUpgradeRequirementInCards(card) &&
         !card.ReachedMaxLevel();
}

bool PlayerCardsData::IsUpgradeAvailable(const UnitCard& card) {
  if (!HasNextLevel(card)) return false;
  if (CardUpgradePlayerLevelRequirement(card) > PlayerDataStorageHandler::PlayerLevel()) return false;
  return PlayerDataStorageHandler::CheckForGold(GetCardUpgradeCostInGold(card));
}

// The bonus is linear, not compounded: a base of 100 with an increase of 0.1 at level 2 gives (2 *
// 0.1 + 1) * 100 = 120.
float PlayerCardsData::GetUnitDamage(const UnitCard& card) {
  return ParameterLevelAffection(card.CardDefDamage(), UnitReferences::CardNextLevelDamageIncreasing(), card.level);
}

float PlayerCardsData::GetUnitHealth(const UnitCard& card) {
  return ParameterLevelAffection(card.CardDefHealth(), UnitReferences::CardNextLevelHealthIncreasing(), card.level);
}

// The next level is not capped, so for a top-level card this is the value one step beyond the top.
float PlayerCardsData::GetPlayerUnitAfterUpgradeDamage(const UnitCard& card) {
  return ParameterLevelAffection(card.CardDefDamage(), UnitReferences::CardNextLevelDamageIncreasing(), card.level + 1);
}

float PlayerCardsData::GetPlayerUnitAfterUpgradeHealth(const UnitCard& card) {
  return ParameterLevelAffection(card.CardDefHealth(), UnitReferences::CardNextLevelHealthIncreasing(), card.level + 1);
}

void PlayerCardsData::ResetForTests() { CachedCards().clear(); }

}  // namespace game

#pragma once
#include <vector>

#include "game/core/UnitCard.h"

namespace game {

// The player's card collection: the list of every collectable card, grants
// (the only way a card unlocks), upgrades, upgrade requirements and the level
// scaling of a unit's damage and health.
class PlayerCardsData {
 public:
  // Unlocked cards first, then locked ones, each by unlock level; built once.
  static const std::vector<UnitCardPtr>& AllUnitCards();
  static const std::vector<UnitCardPtr>& LoadUnitCardsFromResources();

  // Loads the card, adds copies, unlocks it at level 0 if it was locked, saves.
  static void IncreaseCardAmountBy(UnitCard& card, int by);
  // One level up, clamped at the top level; spends nothing. A locked card is refused.
  static void UpgradePlayerCard(UnitCard& card);

  // 0 for a locked or top-level card.
  static int GetCardUpgradeCostInGold(const UnitCard& card);
  static int CardUpgradeRequirementInCards(const UnitCard& card);
  static float GetCardUpgradeProgress(const UnitCard& card);  // copies / requirement, may exceed 1
  // Stored player level needed for the card's next level; 0 for a locked or top-level card.
  static int CardUpgradePlayerLevelRequirement(const UnitCard& card);
  static bool CheckCardCanUpgrade(const UnitCard& card);
  // What the card screens offer: unlocked, below the top level, the player's
  // level reached and the gold at hand. Copies are shown, not required.
  static bool IsUpgradeAvailable(const UnitCard& card);

  static float GetUnitDamage(const UnitCard& card);
  static float GetUnitHealth(const UnitCard& card);
  static float GetPlayerUnitAfterUpgradeDamage(const UnitCard& card);
  static float GetPlayerUnitAfterUpgradeHealth(const UnitCard& card);
  static float ParameterLevelAffection(float parameter, float affection, int by) {
    return (static_cast<float>(by) * affection + 1.f) * parameter;
  }

  static void ResetForTests();

 private:
  static bool HasNextLevel(const UnitCard& card);
  static int RequirementAt(const std::vector<int>& list, const UnitCard& card);
};

}  // namespace game

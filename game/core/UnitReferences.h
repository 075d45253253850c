#pragma once
#include <string_view>
#include <vector>

namespace game {

// Card parameter names and the level limits and upgrade requirements shared by
// every card. The values are read from the parameter table once, at first use,
// and kept for the process.
class UnitReferences {
 public:
  static constexpr std::string_view ParamKeyCost = "price";
  static constexpr std::string_view ParamKeyRarity = "rarity";
  static constexpr std::string_view ParamKeyMoveSpeed = "movSpeed";
  static constexpr std::string_view ParamKeySpawnCd = "cooldown";
  static constexpr std::string_view ParamKeyHealth = "health";
  static constexpr std::string_view ParamKeyDamage = "damage";
  static constexpr std::string_view ParamKeyDropChance = "dropChance";
  static constexpr std::string_view ParamKeyUnlockLevel = "unlockLevel";
  static constexpr std::string_view ParamKeyDefaultAmount = "defaultAmount";
  static constexpr std::string_view ParamKeyAttackDuration = "attackDuration";
  static constexpr std::string_view ParamKeyViewRange = "viewRange";
  static constexpr std::string_view ParamKeyAttackRange = "attackRange";
  static constexpr std::string_view ParamKeySpawnCount = "spawnCount";
  static constexpr std::string_view ParamKeyPushingResistance = "pushingResistance";
  static constexpr std::string_view ParamKeyKing = "King";
  static constexpr std::string_view ParamKeyCardMaxLevel = "CardUpgrade_Max";
  static constexpr std::string_view ParamKeyCardUpgradePlayerMinLevel = "CardUpgradePlayerLevelRequirenment_lvl";
  static constexpr std::string_view ParamKeyCardUpgradeDamage = "UnitUpgradeDamage_percent";
  static constexpr std::string_view ParamKeyCardUpgradeHealth = "UnitUpgradeHealth_percent";
  static constexpr std::string_view ParamKeyCardUpgradeCostInGold = "CardUpgradeCost_lvl";
  static constexpr std::string_view ParamKeyCardUpgradeCostInCards = "CardUpgradeAmount_lvl";

  static int MaxCardLevel();
  static float CardNextLevelDamageIncreasing();  // fraction per level (0.1 = +10 %)
  static float CardNextLevelHealthIncreasing();

  // Element i is what a card at stored level i needs to rise to level i + 1
  // (keys with the suffixes 2 to 10: the shown level after the upgrade).
  static const std::vector<int>& UpgradeRequirementInGold();
  static const std::vector<int>& UpgradeRequirementInCards();

  // Forgets the cached values (tests).
  static void ResetForTests();

 private:
  static void EnsureLevelLimits();
};

}  // namespace game

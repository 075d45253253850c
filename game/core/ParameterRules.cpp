/*
 * Builds the list of range rules for the game's parameters as plain data; nothing is checked
 * against a value here. For gathers five groups in a single RuleList: one set per unit key word,
 * then economy, upgrades, profile and rewards. Many keys are assembled from a prefix and a suffix,
 * so both parts must match the spelling used in the sheets exactly.
 */
#include "game/core/ParameterRules.h"

#include <fmt/format.h>

#include <limits>

#include "game/core/CsvDownloader.h"

namespace game {
namespace {

using Kind = ParameterRule::Kind;

constexpr float kHuge = 1e9f;  // far above any sane value, well inside a float and an int
constexpr std::string_view kUnits = CsvDownloader::UnitsSheet;
constexpr std::string_view kUpgrades = CsvDownloader::UpgradesSheet;
constexpr std::string_view kRewards = CsvDownloader::RewardsSheet;
constexpr std::string_view kModes = CsvDownloader::GameModesSheet;
constexpr std::string_view kPresets = CsvDownloader::DefaultPresetsSheet;

// Each method fills ParameterRule in its field order: key, page, kind, min, minExcluded, max. A
// field added or moved in that struct has to be followed here.
class RuleList {
 public:
  void Whole(std::string key, std::string_view page, float min, float max) {
    m_rules.push_back({std::move(key), page, Kind::WholeNumber, min, false, max});
  }
  void Number(std::string key, std::string_view page, float min, float max) {
    m_rules.push_back({std::move(key), page, Kind::Number, min, false, max});
  }
  // The minimum itself is out of range: with min 0, a health of 0 breaks the rule and 0.5 keeps
  // it.
  void Above(std::string key, std::string_view page, float min, float max) {
    m_rules.push_back({std::move(key), page, Kind::Number, min, true, max});
  }
  // Moves the rules out, so the list should not be used afterwards.
  std::vector<ParameterRule> Take() { return std::move(m_rules); }

 private:
  std::vector<ParameterRule> m_rules;
};

// The key word is the prefix of every key: "archer" would give "archer_price", "archer_cooldown"
// and so on, thirteen rules per unit.
void AddUnitRules(RuleList& rules, const std::string& u) {
  rules.Whole(u + "_price", kUnits, 0, std::numeric_limits<float>::max());  // the gold cap bounds it
  rules.Number(u + "_cooldown", kUnits, 0, 3600);
  rules.Above(u + "_health", kUnits, 0, 1e6f);
  rules.Number(u + "_damage", kUnits, 0, 1e5f);
  rules.Number(u + "_movSpeed", kUnits, 0, 100);
  rules.Whole(u + "_dropChance", kUnits, 0, kHuge);
  rules.Whole(u + "_unlockLevel", kUnits, 0, kHuge);  // and within the top player level
  rules.Whole(u + "_defaultAmount", kUnits, 0, 1000);
  rules.Number(u + "_attackRange", kUnits, 0, 1000);
  rules.Above(u + "_attackDuration", kUnits, 0, 3600);
  rules.Number(u + "_viewRange", kUnits, 0, 1000);
  rules.Number(u + "_pushingResistance", kUnits, 0, 1);  // 1: never pushed
  rules.Number(u + "_spawnCount", kUnits, 0, 1000);
}

void AddEconomyRules(RuleList& rules) {
  rules.Whole("MaxMana_DefaultPreset", kPresets, 1, 1e6f);
  rules.Above("ManaRegenDuration_DefaultPreset", kPresets, 0, 3600);
  rules.Whole("ManaRegenAmount_DefaultPreset", kPresets, 1, 1e6f);
  // Two keys per mode, such as "KingsMode_goldGain" and "KingsMode_increaseSpeed", six rules in
  // all.
  for (const char* mode : {"TarvexMode", "ConquestMode", "KingsMode"}) {
    rules.Whole(fmt::format("{}_goldGain", mode), kModes, 1, 1e6f);
    rules.Number(fmt::format("{}_increaseSpeed", mode), kModes, 0, 99);  // 100 % would leave no interval
  }
}

void AddUpgradeRules(RuleList& rules) {
  rules.Whole("CardUpgrade_Max", kUpgrades, 0, 9);  // upgrade keys exist up to shown level 10
  rules.Number("UnitUpgradeDamage_percent", kUpgrades, 0, 10);
  rules.Number("UnitUpgradeHealth_percent", kUpgrades, 0, 10);
  // Keys run from lvl2 to lvl10, nine upgrades, which is why CardUpgrade_Max above may not exceed
  // 9. Raising one bound means raising the other.
  for (int level = 2; level <= 10; ++level) {
    rules.Whole(fmt::format("CardUpgradeAmount_lvl{}", level), kUpgrades, 0, kHuge);
    rules.Whole(fmt::format("CardUpgradeCost_lvl{}", level), kUpgrades, 0, kHuge);
    // The spelling "Requirenment" is part of the key; correcting it here alone would make the rule
    // name a different parameter.
    rules.Whole(fmt::format("CardUpgradePlayerLevelRequirenment_lvl{}", level), kUpgrades, 0, kHuge);
  }
}

void AddProfileRules(RuleList& rules) {
  rules.Whole("PlayerLevel_DefaultPreset", kPresets, 0, kHuge);
  rules.Whole("PlayerXp_DefaultPreset", kPresets, 0, kHuge);
  rules.Whole("PlayerGold_DefaultPreset", kPresets, 0, kHuge);
  rules.Whole("PlayerDiamonds_DefaultPreset", kPresets, 0, kHuge);
  rules.Whole("PlayerLevelStartXp_DefaultPreset", kPresets, 1, kHuge);
  rules.Whole("PlayerLevel_Max", kPresets, 0, 1000);
  rules.Number("PlayerCupsInc_percent", kPresets, 0, 100);
  rules.Whole("PlayerChestAmount_DefaultPreset", kPresets, 0, kHuge);
  // Each bound is judged alone: a min of 8 with a max of 5 satisfies both of these rules.
  rules.Whole("PlayerDeckUnitAmountToPlay_min", kPresets, 1, 100);
  rules.Whole("PlayerDeckUnitAmountToPlay_max", kPresets, 1, 100);
}

void AddRewardRules(RuleList& rules) {
  rules.Number("ChestWinFill_min", kRewards, 0, kHuge);
  rules.Number("ChestWinFill_max", kRewards, 0, kHuge);
  // Tiers count from 1, so the keys run from "ChestCardsTier1_Max" to
  // "ChestCardsTier4_VictoriesToSet".
  for (int tier = 1; tier <= 4; ++tier) {
    rules.Whole(fmt::format("ChestCardsTier{}_Max", tier), kRewards, 0, 1000);
    rules.Number(fmt::format("ChestCardsTier{}_VictoriesToSet", tier), kRewards, 0, kHuge);
  }
  for (const char* reward : {"XpReward", "GoldReward", "DiamondsReward", "AmountOfUnitsToDrop",
                             "AmountOfCardsPerUnitDrop", "ChestFillCardsDrop"}) {
    // Reward bounds are not required to be whole, so a min of 1.5 is within the rule.
    rules.Number(fmt::format("{}_min", reward), kRewards, 0, kHuge);
    rules.Number(fmt::format("{}_max", reward), kRewards, 0, kHuge);
  }
  rules.Whole("CardsToOpenChest_max", kRewards, 1, 1e6f);
  rules.Above("DesertZoneCups_Max", kRewards, 0, kHuge);
}

}  // namespace

// Without unit keys the list still holds the other four groups. A key word given twice gets its
// rules twice, as duplicates are not filtered.
std::vector<ParameterRule> ParameterRules::For(const std::vector<std::string>& unitKeys) {
  RuleList rules;
  for (const std::string& unit : unitKeys) AddUnitRules(rules, unit);
  AddEconomyRules(rules);
  AddUpgradeRules(rules);
  AddProfileRules(rules);
  AddRewardRules(rules);
  return rules.Take();
}

// Compares the id's text with the five known sheets; any other id gives "unknown" instead of an
// error.
std::string_view ParameterRules::PageName(std::string_view sheetId) {
  if (sheetId == kUnits) return "units";
  if (sheetId == kUpgrades) return "upgrades";
  if (sheetId == kRewards) return "rewards";
  if (sheetId == kModes) return "game modes";
  if (sheetId == kPresets) return "default presets";
  return "unknown";
}

}  // namespace game

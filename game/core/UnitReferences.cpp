/*
 * Keeps the level limits and the two upgrade lists in function-local statics, filled from the
 * parameter table on first request. The three limits load together, while the gold and card lists
 * load separately. A later change to the table is not seen until ResetForTests empties the caches.
 */
#include "game/core/UnitReferences.h"

#include <optional>

#include "game/core/SettingsLoader.h"

namespace game {
namespace {

// The end is exclusive, so a list has nine elements: index 0 holds suffix 2 and index 8 holds
// suffix 10.
constexpr int kFirstUpgradeSuffix = 2;
constexpr int kSuffixEnd = 11;  // suffixes 2..10

struct LevelLimits {
  int maxCardLevel = 0;
  float damageIncrease = 0.f;
  float healthIncrease = 0.f;
};

std::optional<LevelLimits>& CachedLimits() {
  static std::optional<LevelLimits> limits;
  return limits;
}
std::optional<std::vector<int>>& CachedGold() {
  static std::optional<std::vector<int>> gold;
  return gold;
}
std::optional<std::vector<int>>& CachedCards() {
  static std::optional<std::vector<int>> cards;
  return cards;
}

// A missing key leaves a 0 in its place, so indices still match levels. The returned reference
// points into the cache and is invalid after ResetForTests.
const std::vector<int>& CachedList(std::optional<std::vector<int>>& cache, std::string_view key) {
  if (!cache) cache = SettingsLoader::Parameters().GetValueListInt(key, kFirstUpgradeSuffix, kSuffixEnd);
  return *cache;
}

}  // namespace

void UnitReferences::EnsureLevelLimits() {
  // The empty optional, not a zero, marks values as unread, so zeros from missing keys are kept
  // too and not looked up again.
  if (CachedLimits()) return;
  const UnitsSettings& table = SettingsLoader::Parameters();
  LevelLimits limits;
  limits.maxCardLevel = UnitsSettings::TruncateToInt(table.GetValue(ParamKeyCardMaxLevel));
  limits.damageIncrease = table.GetValue(ParamKeyCardUpgradeDamage);
  limits.healthIncrease = table.GetValue(ParamKeyCardUpgradeHealth);
  CachedLimits() = limits;
}

int UnitReferences::MaxCardLevel() {
  EnsureLevelLimits();
  return CachedLimits()->maxCardLevel;
}

float UnitReferences::CardNextLevelDamageIncreasing() {
  EnsureLevelLimits();
  return CachedLimits()->damageIncrease;
}

float UnitReferences::CardNextLevelHealthIncreasing() {
  EnsureLevelLimits();
  return CachedLimits()->healthIncrease;
}

const std::vector<int>& UnitReferences::UpgradeRequirementInGold() {
  return CachedList(CachedGold(), ParamKeyCardUpgradeCostInGold);
}

const std::vector<int>& UnitReferences::UpgradeRequirementInCards() {
  return CachedList(CachedCards(), ParamKeyCardUpgradeCostInCards);
}

void UnitReferences::ResetForTests() {
  CachedLimits().reset();
  CachedGold().reset();
  CachedCards().reset();
}

}  // namespace game

/*
 * Adds and spends a faction's gold and books both in that faction's ledger, so balance and ledger
 * move together. Additions are clamped first to the int range and then to the gold cap; spending
 * runs the same check that callers can make beforehand. Starting gold is written directly and is
 * not booked.
 */
#include "game/economy/EconomicsHandler.h"

#include <limits>

#include "engine/core/Log.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"

namespace game {
namespace {

constexpr const char* kNegativeSpend = "Trying to reduce <0 exception";
constexpr long long kMaxInt = std::numeric_limits<int>::max();

}  // namespace

int EconomicsHandler::TryAdd(int amount, Faction& faction, GoldSource source) {
  if (amount <= 0) {
    engine::Log::Error("Trying to add minus or zero exception");
    return 0;
  }
  // Overflow-safe sum: an addition past the int range is still capped below.
  const int before = faction.CurrentGold();
  const long long sum = static_cast<long long>(before) + amount;
  const int cap = SettingsLoader::GetSettings().Global.MaxGold();
  faction.SetCurrentGold(static_cast<int>(sum > kMaxInt ? kMaxInt : sum));
  if (faction.CurrentGold() > cap) faction.SetCurrentGold(cap);
  // With 95 gold, a cap of 100 and an amount of 10, the balance is set to 105 and then to 100;
  // added is 5, and the other 5 are booked as capped.
  const int added = faction.CurrentGold() > before ? faction.CurrentGold() - before : 0;
  faction.GoldEarned += added;
  faction.goldLedger.Earned(source) += added;
  faction.goldLedger.capped += amount - added;
  return added;
}

bool EconomicsHandler::TrySpend(int amount, Faction& faction) {
  if (!CanSpend(amount, faction)) return false;
  faction.SetCurrentGold(faction.CurrentGold() - amount);
  faction.goldLedger.spent += amount;
  return true;
}

bool EconomicsHandler::CanSpend(int amount, const Faction& faction) {
  if (amount < 0) {
    engine::Log::Error(kNegativeSpend);
    return false;
  }
  return faction.CurrentGold() >= amount;
}

void EconomicsHandler::Start() {
  for (const engine::Ref<Faction>& ref : SettingsLoader::GetSettings().Factions) {
    if (Faction* faction = ref.Get()) faction->SetCurrentGold(faction->StartGold);
  }
}

}  // namespace game

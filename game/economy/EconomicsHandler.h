#pragma once
#include "game/core/LazySingleton.h"
#include "game/match/GoldSource.h"

namespace game {

class Faction;

// The bank of the battle: the only sanctioned way to add or spend a faction's
// gold, with the cap (GlobalSettings::MaxGold) and the checks. It keeps no data,
// so the operations are static and callable with or without the scene's instance;
// the component itself sets every faction's starting gold when it first runs.
class EconomicsHandler : public LazySingleton<EconomicsHandler> {
 public:
  // Adds up to the cap. A capped addition raises GoldChanged twice: first the
  // uncapped sum, then the cap. A non-positive amount is logged and ignored.
  // Answers what was added after the cap; the faction's ledger books it under `source`.
  static int TryAdd(int amount, Faction& faction, GoldSource source = GoldSource::Income);
  // Spends when the faction holds at least `amount` (0 always succeeds and still
  // raises GoldChanged). A refusal changes nothing; a negative amount is logged.
  static bool TrySpend(int amount, Faction& faction);
  // Whether TrySpend would succeed, without spending.
  static bool CanSpend(int amount, const Faction& faction);

  void Start() override;
};

}  // namespace game

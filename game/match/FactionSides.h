#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class Faction;

// The two sides of a battle. When a faction of a side dies, the factions left on
// that side earn gold and recover cards faster. Subscriptions end with the sides.
class FactionSides {
 public:
  FactionSides() = default;
  FactionSides(const FactionSides&) = delete;
  FactionSides& operator=(const FactionSides&) = delete;

  void AddToPlayerSideFaction(Faction& faction) { AddToSide(playerSide, faction); }
  void AddToEnemySideFaction(Faction& faction) { AddToSide(enemySide, faction); }
  // Every faction learns the IDs of the other factions on its side.
  void SetAlliasField();
  // Halves the gold interval (not below 0.2 s) and doubles the cooldown speed.
  static void FactionSpeedIncrease(Faction& faction);

  std::vector<engine::Ref<Faction>> playerSide;
  std::vector<engine::Ref<Faction>> enemySide;

 private:
  void AddToSide(std::vector<engine::Ref<Faction>>& side, Faction& faction);
  static void OnSideFactionDied(std::vector<engine::Ref<Faction>>& side, Faction& faction);
  static void SetAllies(const std::vector<engine::Ref<Faction>>& side);

  std::vector<engine::EventConnection> m_deathSubscriptions;
};

}  // namespace game

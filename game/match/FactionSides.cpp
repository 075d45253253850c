/*
 * Keeps the members of each side and rewards the survivors when one of them dies. AddToSide
 * subscribes to the faction's death, and that event removes it from its side and speeds up those
 * left. SetAlliasField works on the sides as they stand, so the factions must be added first.
 */
#include "game/match/FactionSides.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/match/Faction.h"

namespace game {
namespace {
constexpr float kMinGoldInterval = 0.2f;
constexpr float kSpedUpCooldown = 2.f;
}  // namespace

void FactionSides::AddToSide(std::vector<engine::Ref<Faction>>& side, Faction& faction) {
  side.emplace_back(faction);
  m_deathSubscriptions.push_back(
      faction.FactionDied.Connect([&side](Faction& dead) { OnSideFactionDied(side, dead); }));
}

void FactionSides::OnSideFactionDied(std::vector<engine::Ref<Faction>>& side, Faction& faction) {
  auto it = std::find_if(side.begin(), side.end(), [&](const engine::Ref<Faction>& f) { return f.Get() == &faction; });
  if (it == side.end()) {
    engine::Log::Info("Faction not found ¯|_(ツ)_|¯");
    return;
  }
  // Erased before the loop so that the dead faction gets no speed-up.
  side.erase(it);
  for (const engine::Ref<Faction>& survivor : side) {
    if (survivor) FactionSpeedIncrease(*survivor);
  }
}

void FactionSides::SetAlliasField() {
  SetAllies(playerSide);
  SetAllies(enemySide);
}

void FactionSides::SetAllies(const std::vector<engine::Ref<Faction>>& side) {
  for (const engine::Ref<Faction>& faction : side) {
    for (const engine::Ref<Faction>& other : side) {
      // IDs are appended without a check for duplicates, so this expects a single call per set-up.
      if (faction && other && faction->ID != other->ID) faction->AlliesFactionsID.push_back(other->ID);
    }
  }
}

void FactionSides::FactionSpeedIncrease(Faction& faction) {
  // Each death halves the interval down to the floor: 1 becomes 0.5, 0.25, then 0.2. The cooldown
  // speed is set, not multiplied, so it stays at 2 after further deaths.
  faction.GoldRegenerationDuration = std::max(faction.GoldRegenerationDuration / 2.f, kMinGoldInterval);
  faction.coolDownSpeed = kSpedUpCooldown;
}

}  // namespace game

/*
 * Registers the owning unit as its faction's MainBuilding and, while enabled, listens for that
 * unit's death to end the match.
 */
#include "game/units/MainBuildingBehaviour.h"

#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"

namespace game {

void MainBuildingBehaviour::InitializeOverridable() {
  Unit* owner = UnitContainer();
  if (Faction* faction = owner ? owner->GetFaction() : nullptr) faction->MainBuilding = owner;
}

void MainBuildingBehaviour::OnEnable() {
  Unit* owner = UnitContainer();
  UnitHealth* health = owner ? owner->Health() : nullptr;
  // Needs the owner's health component; without one the building's death is not heard here.
  if (health) m_diedConnection = health->OnDiedFromUnit.Connect([this](Unit* from) { OnDied(from); });
}

void MainBuildingBehaviour::OnDisable() { m_diedConnection.Disconnect(); }

// The faction passed on is the building's own, the one that lost. Without a faction or a game
// state in the settings nothing is raised.
void MainBuildingBehaviour::OnDied(Unit*) {
  Unit* owner = UnitContainer();
  Faction* faction = owner ? owner->GetFaction() : nullptr;
  GameState* state = SettingsLoader::GetSettings().gameState.Get();
  if (faction && state) state->RaiseGameEnded(*faction);
}

}  // namespace game

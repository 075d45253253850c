/*
 * Feeds a status line with the main building's health as a fraction. The constructor subscribes to
 * health changes and pushes the current value once, so the line is right before the first change.
 */
#include "game/battle_ui/UpdateHealthHandler.h"

#include "engine/core/GameObject.h"
#include "game/battle_ui/UiPlayerStatus.h"
#include "game/match/Faction.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"

namespace game {

UpdateHealthHandler::UpdateHealthHandler(Faction& faction, UiPlayerStatus& line) : statusFaction(faction), status(line) {
  if (UnitHealth* health = BuildingHealth()) {
    // The callback captures this, so the handler must stay at one address; hence the deleted
    // copies.
    m_healthChanged = health->OnHealthChanged.Connect([this](float value) { UpdateHealth(value); });
    UpdateHealth(health->CurrentHealth());
  }
}

UnitHealth* UpdateHealthHandler::BuildingHealth() const {
  const Faction* faction = statusFaction.Get();
  FactionUnit* building = faction ? faction->MainBuilding.Get() : nullptr;
  auto* unit = dynamic_cast<Unit*>(building);
  return unit ? unit->Health() : nullptr;
}

void UpdateHealthHandler::UpdateHealth(float health) {
  UnitHealth* building = BuildingHealth();
  UiPlayerStatus* line = status.Get();
  if (!building || !line) return;
  const float max = building->MaxHP();
  // Health 150 of 600 gives 0.25; a maximum of zero gives an empty bar instead of a division by
  // zero.
  line->UpdateHp(max > 0.f ? health / max : 0.f);
}

}  // namespace game

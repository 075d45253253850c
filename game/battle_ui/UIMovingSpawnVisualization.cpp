#include "game/battle_ui/UIMovingSpawnVisualization.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"
#include "game/spawning/SpawnPos.h"
#include "game/spawning/UnitSpawnZone.h"
#include "game/spawning/UnitStartSpawnZone.h"

namespace game {
namespace {

UnitSpawnZone* PlayerActiveZone() {
  const Faction* player = UiFaction::Get();
  const UnitStartSpawnZone* start = player ? player->spawnZoneSettings.startSpawnZone.Get() : nullptr;
  return start ? start->ActiveZone() : nullptr;
}

}  // namespace

void UIMovingSpawnVisualization::Start() {
  if (UiUnitCardButton* button = cardButton.Get()) {
    m_clickConnection = button->ButtonClicked.Connect([this] { FastSpawn(); });
  }
}

void UIMovingSpawnVisualization::FastSpawn() {
  UiUnitCardButton* button = cardButton.Get();
  if (!button || button->UsageManuallyBlocked() || !button->IsEnoughMoney()) return;
  UnitSpawnZone* zone = PlayerActiveZone();
  if (!zone) {
    engine::Log::Error("The player has no active spawn zone to summon into", &GetGameObject());
    return;
  }
  const engine::Vec3 point = SpawnPos::Get(*zone);
  if (point == engine::Vec3::Zero()) return;
  if (button->TrySpendMoney()) button->Spawn(point, {});  // no ghost to hide: nothing was dragged
}

}  // namespace game

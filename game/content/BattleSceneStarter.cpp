#include "game/content/BattleSceneStarter.h"

#include "engine/core/Log.h"
#include "game/content/BattleHud.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"
#include "game/spawning/UnitStartSpawnZone.h"

namespace game {

void BattleSceneStarter::Start() {
  Faction* player = UiFaction::Get();
  if (!player) {
    engine::Log::Error("The battle has no player faction; no interface is built", &GetGameObject());
    return;
  }
  BattleHud::Parts hud = BattleHud::Build(GetGameObject().GetScene(), *player);
  BattleHud::AddHeroControls(hud);
  if (UnitStartSpawnZone* zone = player->spawnZoneSettings.startSpawnZone.Get()) zone->ListenToFingerTaps();
}

}  // namespace game

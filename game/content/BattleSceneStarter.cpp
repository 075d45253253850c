#include "game/content/BattleSceneStarter.h"

#include "engine/core/Log.h"
#include "game/content/BattleHud.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"

namespace game {

void BattleSceneStarter::Start() {
  Faction* player = UiFaction::Get();
  if (!player) {
    engine::Log::Error("The battle has no player faction; no interface is built", &GetGameObject());
    return;
  }
  // Summons are placed by dragging a card; a tap on the field no longer moves the flag.
  BattleHud::Build(GetGameObject().GetScene(), *player);
}

}  // namespace game

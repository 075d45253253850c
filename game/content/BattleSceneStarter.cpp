#include "game/content/BattleSceneStarter.h"

#include "engine/core/Log.h"
#include "game/battle_ui/UiEvents.h"
#include "game/content/BattleHud.h"
#include "game/core/GameEventChannels.h"
#include "game/units/MinerUnitBehaviour.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"

namespace game {

// The miner toggle's two channels send the player's miners home and back to work.
void BattleSceneStarter::ListenToMinerToggle(Faction& player) {
  UiEvents& events = UiEvents::GetOrCreate();
  engine::Ref<Faction> side(player);
  auto& home = GetGameObject().AddComponent<VoidListener>();
  home.SetGameEvent(events.hideMiners);
  m_minerOrders.push_back(home.EventResponse().Connect([side](const Void&) {
    if (Faction* f = side.Get()) MinerUnitBehaviour::OrderAll(*f, true);
  }));
  auto& work = GetGameObject().AddComponent<VoidListener>();
  work.SetGameEvent(events.revealMiners);
  m_minerOrders.push_back(work.EventResponse().Connect([side](const Void&) {
    if (Faction* f = side.Get()) MinerUnitBehaviour::OrderAll(*f, false);
  }));
}

void BattleSceneStarter::Start() {
  Faction* player = UiFaction::Get();
  if (!player) {
    engine::Log::Error("The battle has no player faction; no interface is built", &GetGameObject());
    return;
  }
  // Summons are placed by dragging a card; a tap on the field no longer moves the flag.
  BattleHud::Parts hud = BattleHud::Build(GetGameObject().GetScene(), *player);
  BattleHud::AddHeroControls(hud);
  ListenToMinerToggle(*player);
}

}  // namespace game

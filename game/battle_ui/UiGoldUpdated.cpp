/*
 * Shows the player's gold as a number and as a bar. Start displays the starting amount and then
 * subscribes to changes, and both go through OnGoldChanged.
 */
#include "game/battle_ui/UiGoldUpdated.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle_ui/UiImageFillContainer.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UiIntContainer.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"

namespace game {

void UiGoldUpdated::Start() {
  Faction* player = UiFaction::Get();
  if (!player) {
    engine::Log::Error("Gold counter without the player's faction", &GetGameObject());
    return;
  }
  OnGoldChanged(player->StartGold);
  m_goldConnection = player->GoldChanged.Connect([this](int gold) { OnGoldChanged(gold); });
}

void UiGoldUpdated::OnGoldChanged(int gold) {
  if (UiIntContainer* counter = intCont.Get()) counter->SetValue(gold);
  UiImageFillContainer* bar = fillBg.Get();
  if (!bar) return;
  const int cap = SettingsLoader::GetSettings().Global.MaxGold();
  // With 50 gold and a cap of 200 the bar goes to 0.25; the casts keep the division from
  // truncating to 0. A cap of zero or less gives an empty bar.
  bar->SetFillSmooth(cap > 0 ? static_cast<float>(gold) / static_cast<float>(cap) : 0.f, kBarSeconds);
}

}  // namespace game

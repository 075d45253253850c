/*
 * Sells the hero's card and delivers the hero after a delay. IsBlocked is the shared test for both
 * the tint and the tap; Summon takes the gold at once, and a routine spawns the hero when the wait
 * is over.
 */
#include "game/battle_ui/UiHeroCardButton.h"

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/SettingsLoader.h"
#include "game/economy/EconomicsHandler.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "game/match/UiFaction.h"
#include "game/spawning/SpawnPos.h"
#include "game/spawning/SpawnZoneSystem.h"
#include "game/spawning/UnitCardSpawner.h"
#include "game/spawning/UnitSpawnZone.h"
#include "game/units/HeroBehaviour.h"

namespace game {

// m_summoning covers the time between payment and arrival, when no living hero can be found yet. A
// missing game state does not block the card.
bool UiHeroCardButton::IsBlocked() const {
  Faction* player = UiFaction::Get();
  const GameState* match = SettingsLoader::GetSettings().gameState.Get();
  if (!player || !card || m_summoning) return true;
  if (match && match->Current() != GameState::States::Game) return true;
  if (HeroBehaviour::LivingHeroOf(*player)) return true;
  return !EconomicsHandler::CanSpend(card->Cost(), *player);
}

void UiHeroCardButton::Start() {
  if (engine::Button* pressed = button.Get()) m_click = pressed->onClick.Connect([this] { Summon(); });
}

void UiHeroCardButton::OnDisable() {
  m_click.Disconnect();
  m_summoning = false;
}

void UiHeroCardButton::Update() {
  if (engine::Image* image = face.Get()) image->color = IsBlocked() ? dimColor : readyColor;
}

void UiHeroCardButton::Summon() {
  Faction* player = UiFaction::Get();
  // The order matters: IsBlocked rules out a null card before its cost is read, and TrySpend comes
  // last so that gold leaves only when the rest has passed.
  if (IsBlocked() || !player || !EconomicsHandler::TrySpend(card->Cost(), *player)) return;
  m_summoning = true;
  StartRoutine(ArriveAfterSummonTime());
}

engine::Routine UiHeroCardButton::ArriveAfterSummonTime() {
  co_await engine::Wait{card->summonDuration};
  m_summoning = false;
  // Faction and zones are looked up after the wait, so the hero arrives in the first zone listed
  // at that moment.
  Faction* player = UiFaction::Get();
  if (!player) co_return;
  std::vector<UnitSpawnZone*> zones = SpawnZoneSystem::GetOrCreate().GetUnitSpawnZones(*player);
  if (zones.empty() || !zones.front()) co_return;
  UnitCardSpawner::SpawnToPos(card, *player, SpawnPos::Get(*zones.front()));
}

}  // namespace game

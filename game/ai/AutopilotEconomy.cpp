/*
 * Runs one endless routine that makes at most one investment per period, a mine first and a miner
 * only if no mine was started. m_mineSpots is the shared record: RaiseMine adds a spot when
 * building begins, the MineFell event removes one, and its size sets how many miners are wanted.
 * Both purchases check everything else before they touch the gold.
 */
#include "game/ai/AutopilotEconomy.h"

#include "engine/core/Transform.h"
#include "game/core/SettingsLoader.h"
#include "game/economy/EconomicsHandler.h"
#include "game/match/Faction.h"
#include "game/match/GameState.h"
#include "game/spawning/OreDeposit.h"
#include "game/spawning/SpawnPos.h"
#include "game/spawning/SpawnZoneSystem.h"
#include "game/spawning/UnitCardSpawner.h"
#include "game/spawning/UnitSpawnZone.h"

namespace game {

UnitCardPtr AutopilotEconomy::FindInDeck(const Faction& faction, const std::string& key) {
  for (const UnitCardPtr& card : faction.deck) {
    if (card && card->unitNameKey == key) return card;
  }
  return nullptr;
}

UnitCardPtr AutopilotEconomy::FindCard(const std::string& key) {
  for (const UnitCardPtr& card : SettingsLoader::GetSettings().AllCards) {
    if (card && card->unitNameKey == key) return card;
  }
  return nullptr;
}

void AutopilotEconomy::Start() {
  // The event reports mines of any side; ForgetFallenMine sorts out the foreign ones.
  m_mineFell = SpawnZoneSystem::GetOrCreate().MineFell.Connect(
      [this](Faction& owner, engine::Vec3 at) { ForgetFallenMine(owner, at); });
  StartRoutine(Decide());
}

// The fallen one is the nearest of its mines to where it stood.
void AutopilotEconomy::ForgetFallenMine(const Faction& owner, engine::Vec3 at) {
  if (&owner != faction.Get()) return;
  auto nearest = m_mineSpots.end();
  // Distances are compared squared and on the ground plane, height left out. The starting value is
  // the farthest a spot may lie, so a fall with no spot in reach removes nothing.
  float best = SpawnZoneSystem::kMineOnDepositDistance * SpawnZoneSystem::kMineOnDepositDistance;
  for (auto spot = m_mineSpots.begin(); spot != m_mineSpots.end(); ++spot) {
    const float dx = spot->x - at.x, dz = spot->z - at.z;
    if (dx * dx + dz * dz <= best) {
      best = dx * dx + dz * dz;
      nearest = spot;
    }
  }
  if (nearest != m_mineSpots.end()) m_mineSpots.erase(nearest);
}

engine::Routine AutopilotEconomy::Decide() {
  for (;;) {
    // Waiting at the top of the loop keeps the continue below from spinning without a pause. The
    // side and the match are looked up again after each wait, since either may be gone by then.
    co_await engine::Wait{decisionPeriod};
    Faction* side = faction.Get();
    const GameState* match = SettingsLoader::GetSettings().gameState.Get();
    if (!side || !match) co_return;
    if (match->Current() == GameState::States::GameEnded) co_return;
    if (match->Current() != GameState::States::Game) continue;
    if (!TryBuildMine(*side)) TrySummonMiner(*side);
  }
}

bool AutopilotEconomy::TryBuildMine(Faction& side) {
  if (!mineCard || side.MineCount() >= maxMines) return false;
  std::vector<OreDeposit*> free = SpawnZoneSystem::GetOrCreate().GetMinesAvailableForBuilding(side);
  // TrySpend stands last so that gold is asked for only once a free deposit is known.
  if (free.empty() || !EconomicsHandler::TrySpend(mineCard->Cost(), side)) return false;
  OreDeposit& deposit = *free.front();
  SpawnZoneSystem::GetOrCreate().MineStartBuilding(side, deposit, mineCard->summonDuration);
  StartRoutine(RaiseMine(side, deposit.GetTransform().Position()));
  return true;
}

// The mine unit stands once its building time is over, as a dragged card's does.
engine::Routine AutopilotEconomy::RaiseMine(engine::Ref<Faction> side, engine::Vec3 at) {
  // Noted before the wait, so miners can be summoned while the mine is still being built.
  m_mineSpots.push_back(at);
  co_await engine::Wait{mineCard->summonDuration};
  // The side is held as a Ref and checked again here, because it may have gone during the building
  // time.
  if (Faction* owner = side.Get()) UnitCardSpawner::SpawnToPos(mineCard, *owner, at);
}

bool AutopilotEconomy::TrySummonMiner(Faction& side) {
  // With 2 miners per mine, one mine raised allows summons while the side has fewer than 2
  // diggers. With no mine the limit is 0, so no miner comes first.
  if (!minerCard || side.CountOfDiggers >= MinesRaised() * minersPerMine) return false;
  std::vector<UnitSpawnZone*> zones = SpawnZoneSystem::GetOrCreate().GetUnitSpawnZones(side);
  if (zones.empty() || !zones.front() || !EconomicsHandler::TrySpend(minerCard->Cost(), side)) return false;
  UnitCardSpawner::SpawnToPos(minerCard, side, SpawnPos::Get(*zones.front(), side.randomStream));
  return true;
}

}  // namespace game

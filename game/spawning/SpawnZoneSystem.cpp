/*
 * Shows and hides a faction's zone markings, picks zones for summoning, and carries mines from
 * building to built to fallen. The deposit list is shared by all of it: a deposit must be
 * registered before it can be marked, found by its object or matched to a fallen mine, and the
 * loops over the list skip deposits that are gone or belong to another faction. MineStartBuilding
 * starts the BuildMine routine, which finishes the deposit later, and MineDestroyed takes that
 * state back. The unit drag flag links the halves: BuildMine reads it to decide whether a fresh
 * zone shows at once.
 */
#include "game/spawning/SpawnZoneSystem.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"
#include "game/spawning/OreDeposit.h"
#include "game/spawning/UnitSpawnZone.h"
#include "game/spawning/UnitStartSpawnZone.h"

namespace game {
namespace {

// Can be null, since a UnitStartSpawnZone stores itself in the faction only when its Initialize
// runs; callers test the result.
UnitStartSpawnZone* StartZoneOf(const Faction& faction) { return faction.spawnZoneSettings.startSpawnZone.Get(); }

}  // namespace

// An existing instance wins. SetInstance records a new one, so the next call finds it rather than
// creating a second host object.
SpawnZoneSystem& SpawnZoneSystem::GetOrCreate() {
  if (SpawnZoneSystem* existing = Instance()) return *existing;
  engine::GameObject& host = engine::GameObject::Create(goName);
  SpawnZoneSystem& system = host.AddComponent<SpawnZoneSystem>();
  SetInstance(&system);
  return system;
}

// Besides the start zone, only deposits with a finished mine light up. The flag lets BuildMine
// show the zone of a mine that finishes before HideSpawnZone clears it.
void SpawnZoneSystem::ShowUnitSpawnZone(Faction& faction) {
  faction.spawnZoneSettings.IsUnitSpawnNowActive = true;
  if (UnitStartSpawnZone* start = StartZoneOf(faction)) start->SetActive(true);
  SetBuiltDepositMarkings(faction, true);
}

// The free deposits light up, so the player sees where the mine may go.
void SpawnZoneSystem::ShowMineSpawnZone(Faction& faction) {
  faction.spawnZoneSettings.IsMineSpawnNowActive = true;
  SetFreeDepositMarkings(faction, true);
}

void SpawnZoneSystem::SetFreeDepositMarkings(const Faction& faction, bool visible) {
  for (const engine::Ref<OreDeposit>& ref : m_deposits) {
    OreDeposit* deposit = ref.Get();
    if (!deposit || deposit->ownerFactionID != faction.ID) continue;
    if (engine::GameObject* marking = deposit->freeMarking.Get()) {
      // While showing, an unavailable deposit's marking is switched off rather than skipped.
      marking->SetActive(visible && deposit->IsAvailableForBuilding());
    }
  }
}

void SpawnZoneSystem::HideSpawnZone(Faction& faction) {
  if (UnitStartSpawnZone* start = StartZoneOf(faction)) start->SetActive(false);
  // A mine that finished during the drag showed its zone: the drag's end hides it too.
  SetBuiltDepositMarkings(faction, false);
  // Covers deposits that are no longer free too, so one built on during the drag does not keep its
  // marking.
  SetFreeDepositMarkings(faction, false);
  faction.spawnZoneSettings.IsUnitSpawnNowActive = false;
  faction.spawnZoneSettings.IsMineSpawnNowActive = false;
}

void SpawnZoneSystem::SetBuiltDepositMarkings(const Faction& faction, bool visible) {
  for (const engine::Ref<OreDeposit>& ref : m_deposits) {
    OreDeposit* deposit = ref.Get();
    if (!deposit || deposit->ownerFactionID != faction.ID || !deposit->IsMineBuilt) continue;
    if (UnitSpawnZone* zone = deposit->unitSpawnZone.Get()) zone->SetRendererActive(visible);
  }
}

// Holds one zone at most, and is empty without a start zone or an active zone.
std::vector<UnitSpawnZone*> SpawnZoneSystem::GetUnitSpawnZones(Faction& faction) {
  std::vector<UnitSpawnZone*> zones;
  if (UnitStartSpawnZone* start = StartZoneOf(faction)) {
    if (UnitSpawnZone* active = start->ActiveZone()) zones.push_back(active);
  }
  return zones;
}

// With line zones A, B and C of weight 10 each and B active, the list is A, B, C, B and the total
// 40, so B owns half the range. Order matters: PickWeighted maps a draw to a zone by position, so
// reordering the list changes the pick for the same draw.
UnitSpawnZone* SpawnZoneSystem::GetRandomUnitSpawnZone(Faction& faction) {
  UnitStartSpawnZone* start = StartZoneOf(faction);
  if (!start) {
    engine::Log::Error("Faction " + std::to_string(faction.ID) + " has no start spawn zone");
    return nullptr;
  }
  std::vector<UnitSpawnZone*> candidates;
  for (const engine::Ref<UnitSpawnZone>& zone : start->LineZones()) {
    if (zone) candidates.push_back(zone.Get());
  }
  if (UnitSpawnZone* active = start->ActiveZone()) candidates.push_back(active);  // an active line zone counts twice
  int total = 0;
  for (const UnitSpawnZone* zone : candidates) total += zone->SelectionChance();
  return PickWeighted(candidates, faction.randomStream.Range(0, total));
}

// Weights 10, 20 and 10 start remaining at 40. The first zone lowers it to 30 and takes r from 30
// to 39, the second lowers it to 10 and takes 10 to 29, the third takes 0 to 9. A total of 0 with
// r 0 gives the first candidate; a negative r passes the whole walk and ends at the fallback.
UnitSpawnZone* SpawnZoneSystem::PickWeighted(std::span<UnitSpawnZone* const> candidates, int r) {
  if (candidates.empty()) return nullptr;
  int remaining = 0;
  for (const UnitSpawnZone* zone : candidates) remaining += zone->SelectionChance();
  for (UnitSpawnZone* zone : candidates) {
    remaining -= zone->SelectionChance();
    if (r >= remaining) return zone;
  }
  return candidates.front();
}

// The mine is counted and the deposit claimed at once, while IsMineBuilt waits for the routine;
// until then unit drags do not mark the deposit's zone.
void SpawnZoneSystem::MineStartBuilding(Faction& faction, OreDeposit& oreDeposit, float buildDuration) {
  oreDeposit.IsMineBuiltOrBuilding = true;
  faction.AddMine();
  StartRoutine(BuildMine(faction, oreDeposit, buildDuration));
}

void SpawnZoneSystem::MineStartBuilding(Faction& faction, engine::GameObject& mineSpawnZoneGO, float buildDuration) {
  if (OreDeposit* deposit = GetOreDepositByGO(faction, mineSpawnZoneGO)) {
    MineStartBuilding(faction, *deposit, buildDuration);
  }
}

// The parameters are Refs held by value because they live in the coroutine across the wait, where
// a plain reference could outlive its object. Both are resolved only after the wait.
engine::Routine SpawnZoneSystem::BuildMine(engine::Ref<Faction> faction, engine::Ref<OreDeposit> deposit,
                                           float buildDuration) {
  co_await engine::Wait{buildDuration};
  OreDeposit* built = deposit.Get();
  if (!built) co_return;
  built->IsMineBuilt = true;
  if (engine::GameObject* ore = built->model.Get()) ore->SetActive(false);
  Faction* owner = faction.Get();
  // The deposit is finished for whichever faction owns it, even one that is gone; the marking and
  // the event concern only the faction UiFaction returns.
  if (!owner || owner != UiFaction::Get()) co_return;
  if (owner->spawnZoneSettings.IsUnitSpawnNowActive) {
    if (UnitSpawnZone* zone = built->unitSpawnZone.Get()) zone->SetRendererActive(true);
  }
  PlayerSpawnZoneChanged.Raise();
}

OreDeposit* SpawnZoneSystem::GetOreDepositByGO(Faction& faction, engine::GameObject& mineSpawnZoneGO) {
  for (const engine::Ref<OreDeposit>& ref : m_deposits) {
    OreDeposit* deposit = ref.Get();
    // Owner and object must both match, so another faction's zone object yields null.
    if (deposit && deposit->ownerFactionID == faction.ID && deposit->mineSpawnZone.Get() == &mineSpawnZoneGO) {
      return deposit;
    }
  }
  return nullptr;
}

std::vector<OreDeposit*> SpawnZoneSystem::GetMinesAvailableForBuilding(Faction& faction) {
  std::vector<OreDeposit*> available;
  for (const engine::Ref<OreDeposit>& ref : m_deposits) {
    OreDeposit* deposit = ref.Get();
    if (deposit && deposit->ownerFactionID == faction.ID && deposit->IsAvailableForBuilding()) {
      available.push_back(deposit);
    }
  }
  return available;
}

// The fallen mine's deposit is free again: its ore shows, its zone goes, and
// the faction owns one mine less. A mine stands on its deposit's centre.
void SpawnZoneSystem::MineDestroyed(Faction& faction, engine::Vec3 position) {
  OreDeposit* deposit = BuiltDepositAt(faction, position);
  if (!deposit) {
    engine::Log::Error(fmt::format("No mine of faction {} stands at ({:.1f}, {:.1f})", faction.ID, position.x,
                                   position.z));
    return;
  }
  deposit->IsMineBuiltOrBuilding = false;
  deposit->IsMineBuilt = false;
  if (engine::GameObject* ore = deposit->model.Get()) ore->SetActive(true);
  if (UnitSpawnZone* zone = deposit->unitSpawnZone.Get()) zone->SetRendererActive(false);
  faction.RemoveMine();
  if (&faction == UiFaction::Get()) PlayerSpawnZoneChanged.Raise();
  // Raised last and for any faction, so listeners find the deposit freed and the mine already
  // taken off the faction's count.
  MineFell.Raise(faction, position);
}

// Compares squared distances in the ground plane, so the limit is 1.5 * 1.5 = 2.25: an offset of
// (1, 1) gives 2 and matches, (1.2, 1.2) gives 2.88 and does not. The limit shrinks with each
// match; on an exact tie the later registered deposit wins.
OreDeposit* SpawnZoneSystem::BuiltDepositAt(const Faction& faction, engine::Vec3 position) {
  OreDeposit* nearest = nullptr;
  float best = kMineOnDepositDistance * kMineOnDepositDistance;
  for (const engine::Ref<OreDeposit>& ref : m_deposits) {
    OreDeposit* deposit = ref.Get();
    if (!deposit || deposit->ownerFactionID != faction.ID || !deposit->IsMineBuilt) continue;
    engine::Vec3 offset = deposit->GetTransform().Position() - position;
    offset.y = 0.f;
    if (offset.SqrLength() <= best) {
      best = offset.SqrLength();
      nearest = deposit;
    }
  }
  return nearest;
}

// Registering again keeps the single entry, so GetMinesAvailableForBuilding cannot list a deposit
// twice.
void SpawnZoneSystem::RegisterOreDeposit(OreDeposit& deposit) {
  const engine::Ref<OreDeposit> ref(deposit);
  if (std::find(m_deposits.begin(), m_deposits.end(), ref) == m_deposits.end()) m_deposits.push_back(ref);
}

void SpawnZoneSystem::UnregisterOreDeposit(OreDeposit& deposit) {
  const engine::Ref<OreDeposit> ref(deposit);
  m_deposits.erase(std::remove(m_deposits.begin(), m_deposits.end(), ref), m_deposits.end());
}

}  // namespace game

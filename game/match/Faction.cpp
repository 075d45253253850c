/*
 * Keeps one side's units, gold, mines and current order. Units live in a list that preserves
 * registration order and in a map from transform to list position, and the two must be changed
 * together. Removal blanks a list slot, and a later sweep compacts the list and renumbers the map.
 * Strategy orders move the controller root, then tell the units through a walk that tolerates
 * changes to the registry.
 */
#include "game/match/Faction.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/SettingsLoader.h"

namespace game {

void Faction::SeedRandomStream() {
  // Two separate statements fix the order of the draws, so the same generator state gives the same
  // seed. Draws of 1 and then 2 make 0x100000002.
  const std::uint64_t high = engine::Random::NextU32();
  randomStream.Seed((high << 32) | engine::Random::NextU32());
}

void Faction::SetCurrentGold(int gold) {
  m_currentGold = gold;
  GoldChanged.Raise(gold);
}

float Faction::DefaultGoldRegenerationDuration() {
  return SettingsLoader::Parameters().GetValue("ManaRegenDuration_DefaultPreset");
}

int Faction::DefaultGoldRegenerationAmount() {
  return UnitsSettings::TruncateToInt(SettingsLoader::Parameters().GetValue("ManaRegenAmount_DefaultPreset"));
}

void Faction::DropDestroyedEntriesWhenGrown() {
  constexpr std::size_t kSmallestSweep = 64;
  // After a sweep that left 100 entries, the next one waits for 200; below 64 entries none is
  // made.
  if (m_units.size() < std::max(kSmallestSweep, 2 * m_sizeAfterSweep)) return;
  DropDestroyedEntries();
}

void Faction::DropDestroyedEntries() {
  std::erase_if(m_units, [](const RegisteredUnit& e) { return !IsLive(e); });
  m_byTransform.EraseIf([](const engine::Transform*, const IndexedUnit& item) { return !IsLive(item.entry); });
  // Erasing shifts later entries forward, so their stored positions must be rewritten. If the
  // middle of three units goes, the third moves from index 2 to 1.
  for (std::size_t i = 0; i < m_units.size(); ++i) {
    const engine::Transform* key = m_units[i].transform.Get();
    if (IndexedUnit* indexed = m_byTransform.Find(key)) {
      indexed->index = i;
    } else {
      m_byTransform.Assign(key, IndexedUnit{{}, i});
    }
  }
  m_sizeAfterSweep = m_units.size();
}

bool Faction::IsRegistered(const engine::Transform& transform) const {
  const IndexedUnit* indexed = m_byTransform.Find(&transform);
  // The key is a bare address, which a new transform may reuse after the old one is destroyed. The
  // reference in the entry tells the two apart.
  return indexed && indexed->entry.transform.Get() == &transform && IsLive(indexed->entry);
}

void Faction::AddUnit(FactionUnit& unit) {
  engine::Transform& key = unit.UnitTransform();
  if (IsRegistered(key)) {
    engine::Log::Error("Unit already added in unitsList", &key.GetGameObject());
    return;
  }
  // Runs before the push, so the index stored below is the unit's final place in the list.
  DropDestroyedEntriesWhenGrown();
  const RegisteredUnit entry{engine::Ref<engine::Transform>(key), engine::Ref<FactionUnit>(unit)};
  m_units.push_back(entry);
  m_byTransform.Assign(&key, IndexedUnit{entry, m_units.size() - 1});
  if (FactionFormation* formation = Formation.Get()) formation->AddUnit(unit);
  if (FactionTargetPointSetter* setter = TargetPointSetter.Get()) setter->SetUnitTargetPoint(unit);
}

void Faction::RemoveUnit(FactionUnit& unit) {
  engine::Transform& key = unit.UnitTransform();
  if (!IsRegistered(key)) {
    engine::Log::Warning("Unit not found in unitsList", &key.GetGameObject());
    return;
  }
  // The slot is blanked, not erased, because erasing would shift the indices the map holds for
  // later units. The map entry must still exist here to supply the index.
  m_units[m_byTransform.Find(&key)->index] = RegisteredUnit{};
  m_byTransform.Erase(&key);
  if (FactionFormation* formation = Formation.Get()) formation->RemoveUnit(unit);
}

// One lookup: it runs for every target candidate of every search.
FactionUnit* Faction::GetUnitByTransform(const engine::Transform& transform) const {
  const IndexedUnit* indexed = m_byTransform.Find(&transform);
  if (!indexed) return nullptr;
  const RegisteredUnit& entry = indexed->entry;
  return entry.transform.Get() == &transform && IsLive(entry) ? entry.unit.Get() : nullptr;
}

int Faction::CombatUnitsCount() const {
  // Walks the whole list, since its size also includes blank slots.
  return static_cast<int>(std::count_if(m_units.begin(), m_units.end(), IsLive));
}

void Faction::ForEachUnit(const std::function<void(FactionUnit&)>& action) {
  // The walk uses a copy because an action that adds a unit may reallocate m_units. Units added
  // during the walk are not visited, and the check below drops those removed before their turn.
  const std::vector<RegisteredUnit> snapshot = m_units;
  for (const RegisteredUnit& entry : snapshot) {
    FactionUnit* unit = entry.unit.Get();
    if (!unit || !entry.transform || !IsRegistered(*entry.transform)) continue;
    action(*unit);
  }
}

void Faction::SetStayAtIdle(bool value) {
  StayAtIdleAfterSpawn = value;
  StayAtIdle = value;
}

void Faction::RemoveMine() {
  --m_mineCount;
  if (m_mineCount >= 0) return;
  engine::Log::Error(fmt::format("Mines cannot be less than zero, Faction ID is {}", ID));
  m_mineCount = 0;
}

void Faction::SetAttackStrategy() {
  engine::Transform* root = ControllerRoot.Get();
  // A zero vector means that no position is kept yet. Once the root has moved, a repeated attack
  // order must not record the enemy building's position as home.
  if (root && m_cachedRootPosition == engine::Vec3::Zero()) m_cachedRootPosition = root->Position();
  if (root && EnemyMainBuilding) {
    root->SetPosition(EnemyMainBuilding->Position());
  } else {
    engine::Log::Warning(fmt::format("Faction {} has no controller root or enemy main building to advance to", ID));
  }
  // Counts changes of mode only: from the start, the orders attack, defence, defence, attack give
  // 2.
  if (m_defending) ++m_strategySwitches;
  m_defending = false;
  ForEachUnit([](FactionUnit& unit) { unit.OnStrategyAttack(); });
}

void Faction::SetDefenceStrategy() {
  if (engine::Transform* root = ControllerRoot.Get(); root && m_cachedRootPosition != engine::Vec3::Zero()) {
    root->SetPosition(m_cachedRootPosition);
  }
  if (!m_defending) ++m_strategySwitches;
  // Set before the units are told, so a unit that asks IsDefending in its handler gets the new
  // mode.
  m_defending = true;
  ForEachUnit([](FactionUnit& unit) { unit.OnDefenceAttack(); });
}

}  // namespace game

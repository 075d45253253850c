#include "game/match/Faction.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/SettingsLoader.h"

namespace game {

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

std::vector<Faction::RegisteredUnit>::iterator Faction::FindEntry(const engine::Transform& transform) {
  return std::find_if(m_units.begin(), m_units.end(),
                      [&](const RegisteredUnit& e) { return e.transform.Get() == &transform && IsLive(e); });
}

std::vector<Faction::RegisteredUnit>::const_iterator Faction::FindEntry(const engine::Transform& transform) const {
  return std::find_if(m_units.begin(), m_units.end(),
                      [&](const RegisteredUnit& e) { return e.transform.Get() == &transform && IsLive(e); });
}

// Units destroyed without unregistering (a scene torn down) must not block a new unit.
void Faction::DropDestroyedEntries() {
  if (std::erase_if(m_units, [](const RegisteredUnit& e) { return !IsLive(e); }) == 0) return;
  std::erase_if(m_byTransform, [](const auto& item) { return !IsLive(item.second); });
}

bool Faction::IsRegistered(const engine::Transform& transform) const {
  auto it = m_byTransform.find(&transform);
  return it != m_byTransform.end() && it->second.transform.Get() == &transform && IsLive(it->second);
}

void Faction::AddUnit(FactionUnit& unit) {
  engine::Transform& key = unit.UnitTransform();
  if (IsRegistered(key)) {
    engine::Log::Error("Unit already added in unitsList", &key.GetGameObject());
    return;
  }
  DropDestroyedEntries();
  const RegisteredUnit entry{engine::Ref<engine::Transform>(key), engine::Ref<FactionUnit>(unit)};
  m_units.push_back(entry);
  m_byTransform.insert_or_assign(&key, entry);
  if (FactionFormation* formation = Formation.Get()) formation->AddUnit(unit);
  if (FactionTargetPointSetter* setter = TargetPointSetter.Get()) setter->SetUnitTargetPoint(unit);
}

void Faction::RemoveUnit(FactionUnit& unit) {
  engine::Transform& key = unit.UnitTransform();
  auto it = FindEntry(key);
  if (it == m_units.end()) {
    engine::Log::Warning("Unit not found in unitsList", &key.GetGameObject());
    return;
  }
  m_units.erase(it);
  m_byTransform.erase(&key);
  if (FactionFormation* formation = Formation.Get()) formation->RemoveUnit(unit);
}

FactionUnit* Faction::GetUnitByTransform(const engine::Transform& transform) const {
  if (!IsRegistered(transform)) return nullptr;
  return m_byTransform.find(&transform)->second.unit.Get();
}

int Faction::CombatUnitsCount() const {
  return static_cast<int>(std::count_if(m_units.begin(), m_units.end(), IsLive));
}

void Faction::ForEachUnit(const std::function<void(FactionUnit&)>& action) {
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
  if (root && m_cachedRootPosition == engine::Vec3::Zero()) m_cachedRootPosition = root->Position();
  if (root && EnemyMainBuilding) {
    root->SetPosition(EnemyMainBuilding->Position());
  } else {
    engine::Log::Warning(fmt::format("Faction {} has no controller root or enemy main building to advance to", ID));
  }
  ForEachUnit([](FactionUnit& unit) { unit.OnStrategyAttack(); });
}

void Faction::SetDefenceStrategy() {
  if (engine::Transform* root = ControllerRoot.Get(); root && m_cachedRootPosition != engine::Vec3::Zero()) {
    root->SetPosition(m_cachedRootPosition);
  }
  ForEachUnit([](FactionUnit& unit) { unit.OnDefenceAttack(); });
}

}  // namespace game

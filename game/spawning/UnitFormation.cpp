/*
 * Turns joining and leaving units into rows of positions. AddUnit and RemoveUnit file a unit under
 * its mover's priority, reparent its moving target to the anchor or back to the unit, and run
 * ResizeFormation. That walks the groups and gives each PlaceGroup call the depth the previous one
 * returned, so groups lie one behind another. Only moving targets and the anchor are moved here,
 * not the units themselves. Both the add and the remove path must end in ResizeFormation, or
 * targets keep places that no longer fit the groups.
 */
#include "game/spawning/UnitFormation.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameSettings.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/units/Mover.h"
#include "game/units/StateUnitBehaviour.h"
#include "game/units/Unit.h"

namespace game {
namespace {

// The unit behind a registry entry, when a state machine drives it.
Unit* FormationUnit(FactionUnit& factionUnit) {
  auto* unit = dynamic_cast<Unit*>(&factionUnit);
  // A unit without a behaviour fails this cast as well, so it is left out like one driven by
  // another kind of behaviour.
  if (!unit || !dynamic_cast<StateUnitBehaviour*>(unit->GetBehaviour())) return nullptr;
  return unit;
}

// The mover is looked up on the behaviour's object, which need not be the unit's own.
Mover* MoverOf(const Unit& unit) {
  const Behaviour* behaviour = unit.GetBehaviour();
  return behaviour ? behaviour->GetGameObject().GetComponent<Mover>() : nullptr;
}

}  // namespace

void UnitFormation::Awake() {
  const GameSettings& settings = SettingsLoader::GetSettings();
  formationSettings = settings.GeneralFormationSettings;
  menuFormationSettings = settings.MenuFormationSettings;
}

UnitFormation* UnitFormation::New(engine::Transform& root, int factionIndex, GameSettings& settings,
                                  bool doMenuFormation) {
  // The index is checked as a signed number before the cast to size_t, which would turn -1 into a
  // huge index. A valid index whose faction is gone also ends in the error below.
  const bool validIndex = factionIndex >= 0 && factionIndex < static_cast<int>(settings.Factions.size());
  Faction* owner = validIndex ? settings.Factions[static_cast<std::size_t>(factionIndex)].Get() : nullptr;
  if (!owner) {
    engine::Log::Error(fmt::format("No faction {} for a formation", factionIndex), &root.GetGameObject());
    return nullptr;
  }
  engine::GameObject& object = engine::GameObject::Create(kObjectName, &root);
  object.GetTransform().SetLocalPosition(engine::Vec3::Zero());
  object.GetTransform().SetLocalRotation(engine::Quat::Identity());
  auto& formation = object.AddComponent<UnitFormation>();
  // Assigned after AddComponent, so the caller's tables replace any that Awake may have loaded by
  // then.
  formation.formationSettings = settings.GeneralFormationSettings;
  formation.menuFormationSettings = settings.MenuFormationSettings;
  formation.isFormatingMenu = doMenuFormation;
  formation.faction = owner;
  owner->Formation = formation;
  return &formation;
}

void UnitFormation::AddUnit(FactionUnit& factionUnit) {
  Unit* unit = FormationUnit(factionUnit);
  Mover* mover = unit ? MoverOf(*unit) : nullptr;
  if (!mover) return;
  const int key = mover->MenuFormationPriority();
  // The lookup only decides whether to log; the unit joins either way.
  if (!FindSettings(menuFormationSettings, key)) {
    engine::Log::Error(
        fmt::format("Formation priority {0} need assign in GameSettigns -> GlobalFormationSettings", key),
        &unit->GetGameObject());
  }
  units[key].emplace_back(*unit);
  if (engine::Transform* movingTarget = mover->MovingTarget()) movingTarget->SetParent(&Anchor(), true);
  ResizeFormation();
}

void UnitFormation::RemoveUnit(FactionUnit& factionUnit) {
  Unit* unit = FormationUnit(factionUnit);
  Mover* mover = unit ? MoverOf(*unit) : nullptr;
  if (!mover) return;
  // The group is found by the mover's present priority, so that must still be the value the unit
  // joined with.
  auto group = units.find(mover->MenuFormationPriority());
  if (group == units.end()) return;
  std::vector<engine::Ref<Unit>>& members = group->second;
  members.erase(std::remove(members.begin(), members.end(), unit), members.end());  // the emptied group stays
  if (engine::Transform* movingTarget = mover->MovingTarget()) movingTarget->SetParent(&unit->UnitTransform(), true);
  ResizeFormation();
}

const FormationSettings* UnitFormation::FindSettings(const std::vector<FormationSettings>& table, int key) const {
  auto it =
      std::find_if(table.begin(), table.end(), [key](const FormationSettings& s) { return s.priorityValue == key; });
  return it == table.end() ? nullptr : &*it;
}

FormationSettings UnitFormation::GroupSettings(int key) const {
  const FormationSettings* found = FindSettings(isFormatingMenu ? menuFormationSettings : formationSettings, key);
  if (found) return *found;
  // A group missing from the table would take no room at all; give each unit
  // one unit of space so the group still forms readable rows.
  return FormationSettings{key, {1.f, 1.f}, 0.f};
}

// Depth starts at 0 and falls with each row. Targets are children of the anchor, so the final
// shift moves all rows together: a depth of -6 puts the anchor at local z 6.
void UnitFormation::ResizeFormation() {
  float z = 0.f;
  // Highest priority first: it stands in front.
  for (auto group = units.rbegin(); group != units.rend(); ++group) {
    std::vector<engine::Ref<Unit>>& members = group->second;
    // Units that vanished without RemoveUnit are dropped first, because PlaceGroup dereferences
    // each entry and would otherwise leave them a slot.
    members.erase(std::remove_if(members.begin(), members.end(), [](const engine::Ref<Unit>& u) { return !u; }),
                  members.end());
    if (members.empty()) continue;
    z = PlaceGroup(members, GroupSettings(group->first), z);
  }
  engine::Transform& anchor = Anchor();
  const engine::Vec3 local = anchor.LocalPosition();
  anchor.SetLocalPosition({local.x, local.y, -z});
}

// With width 10, row gap 1, unit size (1, 1) and no gap in the row, 10 units fit a row. 23 units
// need (23 + 9) / 10 = 3 rows, the last holding 23 - 20 = 3 at x -1, 0 and 1. Rows lie at z, z - 2
// and z - 4, and the result is z - 6, where the next group starts.
float UnitFormation::PlaceGroup(const std::vector<engine::Ref<Unit>>& group, const FormationSettings& s,
                                float z) const {
  const Faction* owner = faction.Get();
  const float fieldWidth = owner ? owner->FormationFieldSize_x : 10.f;
  const float rowGap = owner ? owner->GapBetweenUnits_z : 1.f;
  const float slot = s.sizeInUnit.x + s.gapInRow;
  // At least one unit per row, even when a unit is wider than the field.
  const int perRow = slot > 0.f ? std::max(1, static_cast<int>(std::floor(fieldWidth / slot))) : 1;
  const int count = static_cast<int>(group.size());
  const int rows = (count + perRow - 1) / perRow;
  const float step = s.sizeInUnit.y + s.gapInRow;
  std::size_t next = 0;
  for (int row = 0; row < rows; ++row) {
    const int inRow = row < rows - 1 ? perRow : count - perRow * (rows - 1);
    float x = -step * static_cast<float>(inRow - 1) / 2.f;
    for (int i = 0; i < inRow; ++i, ++next, x += step) {
      const Mover* mover = MoverOf(*group[next]);
      // A unit without a moving target is not placed but still uses up its slot, since the loop
      // advances anyway.
      if (engine::Transform* movingTarget = mover ? mover->MovingTarget() : nullptr) {
        movingTarget->SetLocalPosition({x, 0.f, z});
      }
    }
    z -= rowGap + s.sizeInUnit.x;
  }
  return z;
}

}  // namespace game

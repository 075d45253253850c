/*
 * Creates setters and uses them to place the moving targets of units. New links the setter and its
 * faction both ways, so SetUnitTargetPoint can read the faction's defence state, anchor and enemy
 * building afresh on each call. The faction supplies only the depth (z) of a goal; x and y come
 * from the unit.
 */
#include "game/spawning/UnitTargetPointSetter.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameSettings.h"
#include "game/match/Faction.h"
#include "game/units/Behaviour.h"
#include "game/units/Mover.h"
#include "game/units/Unit.h"

namespace game {
namespace {

// Gives null when a link of the chain is missing: no behaviour, no Mover on the behaviour's own
// object, or a Mover without a moving target.
engine::Transform* MovingTargetOf(const Unit& unit) {
  const Behaviour* behaviour = unit.GetBehaviour();
  const Mover* mover = behaviour ? behaviour->GetGameObject().GetComponent<Mover>() : nullptr;
  return mover ? mover->MovingTarget() : nullptr;
}

}  // namespace

UnitTargetPointSetter* UnitTargetPointSetter::New(engine::Transform& root, int factionIndex, GameSettings& settings) {
  // The sign is tested before the cast to size_t, which would turn -1 into a huge number. With two
  // factions only 0 and 1 pass; an empty slot in the list ends in the same error as a bad index.
  const bool validIndex = factionIndex >= 0 && factionIndex < static_cast<int>(settings.Factions.size());
  Faction* owner = validIndex ? settings.Factions[static_cast<std::size_t>(factionIndex)].Get() : nullptr;
  if (!owner) {
    engine::Log::Error(fmt::format("No faction {} for a unit target point setter", factionIndex),
                       &root.GetGameObject());
    return nullptr;
  }
  engine::GameObject& object = engine::GameObject::Create(kObjectName, &root);
  object.GetTransform().SetLocalPosition(engine::Vec3::Zero());
  object.GetTransform().SetLocalRotation(engine::Quat::Identity());
  auto& setter = object.AddComponent<UnitTargetPointSetter>();
  setter.faction = owner;
  owner->TargetPointSetter = setter;
  return &setter;
}

void UnitTargetPointSetter::SetUnitTargetPoint(FactionUnit& factionUnit) {
  auto* unit = dynamic_cast<Unit*>(&factionUnit);
  engine::Transform* movingTarget = unit ? MovingTargetOf(*unit) : nullptr;
  if (!movingTarget) return;  // a unit that does not walk (a building, a block)
  const Faction* owner = faction.Get();
  const engine::Vec3 position = unit->UnitTransform().Position();
  // The anchor counts only while the faction defends. A defending faction without an anchor falls
  // through to the enemy building below.
  if (const engine::Transform* anchor = owner && owner->IsDefending() ? owner->DefenceAnchor.Get() : nullptr) {
    // Each unit keeps its lane, so the army forms a line across the field at the anchor.
    movingTarget->SetPosition({position.x, position.y, anchor->Position().z});
    return;
  }
  const engine::Transform* enemyBase = owner ? owner->EnemyMainBuilding.Get() : nullptr;
  if (!enemyBase) {
    engine::Log::Error("No enemy main building to aim the unit at; its target point stays", &GetGameObject());
    return;
  }
  // A unit at (3, 0, 10) facing a building at z 80 gets the goal (3, 0, 80), whatever the
  // building's x.
  movingTarget->SetPosition({position.x, position.y, enemyBase->Position().z});
}

}  // namespace game

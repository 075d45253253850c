/*
 * Turns a card into a registered unit; the public variants differ only in position, facing and
 * count, and all end in SpawnUnit. SpawnUnit checks the card and its template, settles the
 * position and facing, has InitUnit take an instance from the pool and set it up, then adds the
 * unit to the faction. Setup runs in a fixed order, so that each step can rely on the one before.
 */
#include "game/spawning/UnitCardSpawner.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UnitReferences.h"
#include "game/match/Faction.h"
#include "game/match/PoolInitializer.h"
#include "game/units/Unit.h"
#include "game/units/UnitSideFormer.h"

namespace game {

void UnitCardSpawner::SpawnToPos(const UnitCardPtr& card, Faction& faction, engine::Vec3 pos) {
  SpawnUnit(card, faction, pos, nullptr);
}

Unit* UnitCardSpawner::SpawnReturn(const UnitCardPtr& card, Faction& faction, engine::Vec3 pos) {
  return SpawnUnit(card, faction, pos, nullptr);
}

Unit* UnitCardSpawner::SpawnFacing(const UnitCardPtr& card, Faction& faction, engine::Vec3 pos, engine::Quat rotation) {
  return SpawnUnit(card, faction, pos, nullptr, rotation);
}

// localPos travels as the position; SpawnUnit adds the root's position to it because root is not
// null.
void UnitCardSpawner::SpawnToLocalPos(const UnitCardPtr& card, Faction& faction, const engine::Transform& root,
                                      engine::Vec3 localPos) {
  SpawnUnit(card, faction, localPos, &root);
}

void UnitCardSpawner::SpawnDebug(const UnitCardPtr& card, Faction& faction) {
  if (!card) return;
  const std::string key = card->unitNameKey + "_" + std::string(UnitReferences::ParamKeySpawnCount);
  // A value of 3.7 spawns three units; zero or a negative value spawns none, as the loop never
  // starts.
  const int count = UnitsSettings::TruncateToInt(SettingsLoader::Parameters().GetValue(key));
  for (int i = 0; i < count; ++i) SpawnUnit(card, faction, engine::Vec3::Zero(), nullptr);
}

Unit* UnitCardSpawner::SpawnUnit(const UnitCardPtr& card, Faction& faction, engine::Vec3 pos,
                                 const engine::Transform* root, std::optional<engine::Quat> rotation) {
  if (!card) {
    engine::Log::Error("Cannot spawn a unit without a card");
    return nullptr;
  }
  // Checked before anything happens, so a broken card leaves no trace.
  std::shared_ptr<const engine::Template> tmpl = PoolInitializer::LoadUnitTemplate(*card);
  if (!tmpl) {
    engine::Log::Error(
        fmt::format("Cannot spawn '{}': unit template '{}' does not exist", card->name, card->UnitTemplatePath()));
    return nullptr;
  }
  faction.UnitSpawned.Raise();
  // A root at (10, 0, 5) with pos (1, 0, -2) gives (11, 0, 3).
  if (root) pos = root->Position() + pos;
  // An explicit rotation wins, then the controller root's, and a faction without a controller root
  // gets the identity.
  const engine::Quat facing = rotation ? *rotation
                                        : faction.ControllerRoot ? faction.ControllerRoot->Rotation()
                                                                 : engine::Quat::Identity();
  engine::GameObject* instance = InitUnit(card, faction, pos, facing, tmpl);
  if (!instance) return nullptr;
  // The Unit may sit on a child of the instance, so the search goes through the children too.
  Unit* unit = instance->GetComponentInChildren<Unit>();
  if (!unit) return nullptr;  // InitUnit has checked it; the instance went back to its pool
  // Registration comes after InitUnit has raised OnUnitSpawned, so listeners to that event run
  // before the faction has added the unit.
  faction.AddUnit(*unit);
  return unit;
}

// Returns the pool's instance fully set up but not yet registered, or null with nothing left for
// the caller to give back.
engine::GameObject* UnitCardSpawner::InitUnit(const UnitCardPtr& card, Faction& faction, engine::Vec3 position,
                                              engine::Quat rotation,
                                              const std::shared_ptr<const engine::Template>& tmpl) {
  engine::ObjectPool& pool = PoolInitializer::GetOrCreatePool(*card, tmpl);
  engine::GameObject* instance = pool.Spawn(position, rotation);
  if (!instance) return nullptr;  // the pool has logged why
  Unit* unit = instance->GetComponentInChildren<Unit>();
  if (!unit) {
    engine::Log::Error(fmt::format("Unit template '{}' has no Unit component", tmpl->path), instance);
    // The instance is already out of the pool here, so it must go back or it would stay in the
    // scene without a unit.
    pool.Despawn(*instance);
    return nullptr;
  }
  unit->SetUnitKeyWord(card->unitNameKey);
  // The side is set before InitializeUnit, so initialisation runs on a unit that already has its
  // faction, with or without a side former.
  if (UnitSideFormer* side = unit->SideFormer()) {
    side->SetSide(faction);
  } else {
    engine::Log::Error("Unit has no side former; it joins its faction without layer or colours", instance);
    unit->SetFaction(&faction);
  }
  unit->InitializeUnit(card);
  unit->OnUnitSpawned.Raise();
  return instance;
}

}  // namespace game

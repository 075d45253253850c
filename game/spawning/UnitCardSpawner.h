#pragma once
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "game/core/UnitCard.h"

namespace game {

class Faction;
class Unit;

// The one way a card becomes a live unit of a faction (player, bot, lucky
// block, tutorial, formation, menu). Each call makes one unit from the card's
// pool, in this order: the faction's UnitSpawned, the instance at the
// position with the rotation of the faction's ControllerRoot, the unit's key
// word, its side, InitializeUnit, the unit's OnUnitSpawned, Faction::AddUnit.
//
// A card whose template does not exist, or whose template has no Unit, is
// logged and makes nothing: no event, no registration, no object left active.
class UnitCardSpawner {
 public:
  static void SpawnToPos(const UnitCardPtr& card, Faction& faction, engine::Vec3 pos);
  static Unit* SpawnReturn(const UnitCardPtr& card, Faction& faction, engine::Vec3 pos);
  // Facing `rotation` rather than the controller's (a creature on its point).
  static Unit* SpawnFacing(const UnitCardPtr& card, Faction& faction, engine::Vec3 pos, engine::Quat rotation);
  // At root's world position plus localPos: a plain sum, the root's rotation
  // and scale do not apply.
  static void SpawnToLocalPos(const UnitCardPtr& card, Faction& faction, const engine::Transform& root,
                              engine::Vec3 localPos);
  // "<key>_spawnCount" units (truncated) at the world origin; a debugging aid.
  static void SpawnDebug(const UnitCardPtr& card, Faction& faction);

  // The common path; `root` may be null. Returns the registered unit or null.
  static Unit* SpawnUnit(const UnitCardPtr& card, Faction& faction, engine::Vec3 pos, const engine::Transform* root,
                         std::optional<engine::Quat> rotation = std::nullopt);

 private:
  // The instantiation half: instance, key word, side, initialisation, OnUnitSpawned.
  static engine::GameObject* InitUnit(const UnitCardPtr& card, Faction& faction, engine::Vec3 position,
                                      engine::Quat rotation, const std::shared_ptr<const engine::Template>& tmpl);
};

}  // namespace game

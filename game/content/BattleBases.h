#pragma once
#include "engine/core/Vec3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Unit;
class UnitStartSpawnZone;

// Hand-placed kings and main buildings for the battle maps.
//
// Build order in a scene builder: create the GameSetuper's object FIRST, so
// that it publishes the factions when the scene wakes; the bases created
// after it wake later and join their faction then. Give the setup the bases'
// unit transforms:
//
//   BattleBase left = AddKing(0, {0, 0, -22}, 0.f);       // the player
//   BattleBase right = AddKing(1, {0, 0, 22}, 180.f);     // the first bot
//   setuper.leftMainBuilding = left.unit->UnitTransform();
//   setuper.rightMainBuilding = right.unit->UnitTransform();
//
// A placed base stays asleep while the scene is being built (or until it is
// activated, outside a build), then takes the faction at `factionIndex` of
// GameSettings::Factions, initialises from the shared card ("King" or
// "Castle"; a king at its faction's Level) and registers itself as the
// faction's MainBuilding. Its death ends the match with its faction as the loser.
struct BattleBase {
  engine::GameObject* root = nullptr;  // "<key> Sprite"; owned by the scene
  Unit* unit = nullptr;                // the unit object's hub; its transform is the base
};

struct KingOptions {
  // The faction's starting spawn zone: the king initialises it for its
  // faction and publishes it as the faction's startSpawnZone. Build it first.
  UnitStartSpawnZone* spawnZone = nullptr;
  // Where the king's moving target is put when it first runs (its rally
  // point); none keeps it on the king's own position.
  const engine::Vec3* centerPoint = nullptr;
  engine::Transform* parent = nullptr;  // none: a root of the active scene
};

// A king of faction `factionIndex` at `position`, facing `yawDegrees` about
// the vertical (0 faces +z).
BattleBase AddKing(int factionIndex, engine::Vec3 position, float yawDegrees, const KingOptions& options = {});
// A main building ("Castle") of faction `factionIndex`; its gold point stands
// in front of it, on the side it faces.
BattleBase AddMainBuilding(int factionIndex, engine::Vec3 position, float yawDegrees,
                           engine::Transform* parent = nullptr);

}  // namespace game

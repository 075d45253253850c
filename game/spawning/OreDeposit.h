#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class UnitSpawnZone;

// A place on the field where a faction may build a mine. It goes from free
// to building to built; nothing resets it. Enabled deposits are known to the
// scene's SpawnZoneSystem, which finds them by owner and by mine spawn zone.
class OreDeposit : public engine::Component {
 public:
  engine::Ref<engine::GameObject> model;          // the ore, hidden once the mine stands
  engine::Ref<engine::GameObject> mineSpawnZone;  // where a mine card is dropped (layer 10)
  engine::Ref<UnitSpawnZone> unitSpawnZone;       // its marking shows once the mine stands
  engine::Ref<OreDeposit> requiresToSpawn;        // must hold a built mine first, when set
  engine::Ref<engine::GameObject> freeMarking;    // optional: shown on a free deposit while a mine card is dragged
  int ownerFactionID = 0;                         // the faction that may build here

  bool IsMineBuiltOrBuilding = false;
  bool IsMineBuilt = false;

  // Free, and its required deposit (if any) already holds a mine.
  bool IsAvailableForBuilding() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game

#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/match/FactionTargetPointSetter.h"

namespace game {

class Faction;
class GameSettings;

// Gives each unit that joins a battle faction its walking goal: straight ahead
// to the depth of the enemy main building. One per faction, on the object
// "Unit target point setter" under the faction's controller root.
class UnitTargetPointSetter : public FactionTargetPointSetter {
 public:
  static constexpr const char* kObjectName = "Unit target point setter";

  engine::Ref<Faction> faction;

  // Creates the setter under `root` for the faction at `factionIndex` of the
  // settings and makes it that faction's TargetPointSetter. Null (logged) for
  // an index outside the faction list.
  static UnitTargetPointSetter* New(engine::Transform& root, int factionIndex, GameSettings& settings);

  // Moves the unit's moving target to (unit x, unit y, enemy main building z),
  // or to the defence anchor's z while the faction defends.
  void SetUnitTargetPoint(FactionUnit& unit) override;
};

}  // namespace game

#pragma once
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/FormationSettings.h"
#include "game/match/FactionFormation.h"

namespace game {

class Faction;
class GameSettings;
class Unit;

// Arranges a faction's units in rows behind its anchor (this object), higher
// priority groups in front, and re-arranges them whenever a unit joins or
// leaves. Works through each unit's moving target, which it keeps as a child
// of the anchor. Only units driven by a StateUnitBehaviour take part; a unit's
// group is its mover's menuFormationPriority.
class UnitFormation : public FactionFormation {
 public:
  static constexpr const char* kObjectName = "Formation";

  std::map<int, std::vector<engine::Ref<Unit>>> units;   // by priority, each in joining order
  std::vector<FormationSettings> formationSettings;      // the settings' general table
  std::vector<FormationSettings> menuFormationSettings;  // the settings' menu table
  bool isFormatingMenu = false;
  engine::Ref<Faction> faction;

  // Creates the formation under `root` for the faction at `factionIndex` and
  // makes it that faction's Formation. Null (logged) for an index outside the list.
  static UnitFormation* New(engine::Transform& root, int factionIndex, GameSettings& settings, bool doMenuFormation);

  void AddUnit(FactionUnit& unit) override;
  void RemoveUnit(FactionUnit& unit) override;
  // Places every unit's moving target again, then moves the anchor back by the depth of all rows.
  void ResizeFormation();

  engine::Transform& Anchor() const { return GetTransform(); }
  Faction* GetFaction() const { return faction.Get(); }

  void Awake() override;

 private:
  const FormationSettings* FindSettings(const std::vector<FormationSettings>& table, int key) const;
  FormationSettings GroupSettings(int key) const;
  // Lays out one group from depth z; returns the depth after its last row.
  float PlaceGroup(const std::vector<engine::Ref<Unit>>& group, const FormationSettings& s, float z) const;
};

}  // namespace game

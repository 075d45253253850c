#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/UnitCard.h"

namespace game {

class BaseColorSideFormer;
class Faction;
class GameSettings;
class Unit;

// Puts a unit on a faction's side: the faction's layer on its unit object and
// root, and its colours. Sits on a child of the unit object.
class UnitSideFormer : public engine::Component {
 public:
  bool customSetup = false;
  int factionIndex = -1;
  int unitLevel = 0;
  UnitCardPtr cardReference;
  engine::Ref<Unit> unit;
  engine::Ref<BaseColorSideFormer> colorSideFormer;

  void SetSide(Faction& faction);
  void SetSideUntarget();
  int FactionIndex() const { return factionIndex; }

  void Awake() override;
};

}  // namespace game

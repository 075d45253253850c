#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/UnitCard.h"

namespace game {

class BaseColorSideFormer;
class Faction;
class GameSettings;
class Unit;

// Puts a unit on a faction's side: the faction, the faction's layer on the
// unit object and the root (this component's parent and grandparent), and its
// colours. Sits on a child of the unit object.
//
// With customSetup the unit was placed in a scene by hand: when this component
// wakes it joins the faction at factionIndex (-1: the first one) and is
// initialised from a copy of cardReference at unitLevel. Such a unit is not
// registered with its faction here.
class UnitSideFormer : public engine::Component {
 public:
  bool customSetup = false;
  int factionIndex = -1;
  int unitLevel = 0;
  UnitCardPtr cardReference;
  engine::Ref<Unit> unit;
  engine::Ref<BaseColorSideFormer> colorSideFormer;

  void SetSide(Faction& faction);
  // Onto the first faction of the settings.
  void SetSideUntarget();
  int FactionIndex() const { return factionIndex; }

  // The layer of a faction's units: 0 for ID -1, else the number of the mask's bit.
  static int LayerOf(const Faction& faction);

  void Awake() override;

 private:
  Faction* ChooseCustomFaction();
  void SetUpCustomUnit();

  engine::Ref<GameSettings> settings;
};

}  // namespace game

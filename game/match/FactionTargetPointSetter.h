#pragma once
#include "engine/core/Component.h"

namespace game {

class FactionUnit;

// Gives each unit that joins a faction its walking goal.
class FactionTargetPointSetter : public engine::Component {
 public:
  virtual void SetUnitTargetPoint(FactionUnit& unit) = 0;
};

}  // namespace game

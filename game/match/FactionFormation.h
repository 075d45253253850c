#pragma once
#include "engine/core/Component.h"

namespace game {

class FactionUnit;

// A formation that arranges a faction's units as they join and leave it.
class FactionFormation : public engine::Component {
 public:
  virtual void AddUnit(FactionUnit& unit) = 0;
  virtual void RemoveUnit(FactionUnit& unit) = 0;
};

}  // namespace game

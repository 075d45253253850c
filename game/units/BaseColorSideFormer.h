#pragma once
#include "engine/core/Component.h"

namespace game {

// Shows a unit in its faction's colours.
class BaseColorSideFormer : public engine::Component {
 public:
  virtual void SetColorSide(int factionIndex) = 0;
};

}  // namespace game

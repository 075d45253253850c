#pragma once
#include "game/effects/SupplementalEffect.h"

namespace game {

// Shows its visual on the unit and changes nothing.
class OnlyFxApply : public SupplementalEffect {
 public:
  ~OnlyFxApply() override;
};

}  // namespace game

#pragma once
#include "game/units/ApproachingTargetState.h"

namespace game {

// Keeps its target until the target dies.
class ApproachingTargetWithoutReagring : public ApproachingTargetState {
 public:
  void Reagring() override {}
  std::unique_ptr<State> Clone() const override { return std::make_unique<ApproachingTargetWithoutReagring>(*this); }
};

}  // namespace game

#pragma once
#include "game/units/ApproachingTargetState.h"

namespace game {

// Keeps its target until the target dies.
class ApproachingTargetWithoutReagring : public ApproachingTargetState {
 public:
  void Reagring() override {}
  State& CloneInto(StateRoom& room) const override { return room.Emplace(*this); }
};

}  // namespace game

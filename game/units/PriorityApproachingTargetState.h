#pragma once
#include <string>
#include <vector>

#include "game/units/ApproachingTargetState.h"

namespace game {

// Hunts the kinds it prefers: while its target is not one of them, it switches
// to the nearest visible unit of a preferred kind as soon as one is seen.
class PriorityApproachingTargetState : public ApproachingTargetState {
 public:
  std::vector<std::string> unitPriorityKeyNames;  // authored
  bool needCheckTarget = true;

  void Enter(State* previosState) override;
  void FrameUpdate() override;
  void Reagring() override {}
  std::unique_ptr<State> Clone() const override { return std::make_unique<PriorityApproachingTargetState>(*this); }
};

}  // namespace game

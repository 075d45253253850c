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
  State& CloneInto(StateRoom& room) const override { return room.Emplace(*this); }
};

}  // namespace game

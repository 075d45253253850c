#pragma once
#include <string>
#include <vector>

#include "game/units/AttackState.h"

namespace game {

// Before each cycle against a target that is not of a preferred kind, looks
// for a visible unit of a preferred kind and goes after it instead.
class PriorityAttackState : public AttackState {
 public:
  std::vector<std::string> unitPriorityKeyNames;  // authored

  void Enter(State* previosState) override;
  State& CloneInto(StateRoom& room) const override { return room.Emplace(*this); }
};

}  // namespace game

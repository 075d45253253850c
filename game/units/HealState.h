#pragma once
#include "game/units/AttackState.h"

namespace game {

// A heal cycle: also stops once the target is at full health and no heal
// has landed in this cycle.
class HealState : public AttackState {
 public:
  void FrameUpdate() override;
  State& CloneInto(StateRoom& room) const override { return room.Emplace(*this); }
};

}  // namespace game

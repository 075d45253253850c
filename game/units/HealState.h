#pragma once
#include "game/units/AttackState.h"

namespace game {

// A heal cycle: also stops once the target is at full health and no heal
// has landed in this cycle.
class HealState : public AttackState {
 public:
  void FrameUpdate() override;
  std::unique_ptr<State> Clone() const override { return std::make_unique<HealState>(*this); }
};

}  // namespace game

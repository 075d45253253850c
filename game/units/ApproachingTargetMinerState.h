#pragma once
#include "game/units/MinerState.h"

namespace game {

// Walking to CurrentTarget: the mine on the way out, the delivery point on
// the way home. Leaves for Idle when the target is gone or the mine is full.
class ApproachingTargetMinerState : public MinerState {
 public:
  float timerForAttackDistChecking = 0.f;

  void Enter(MinerState* previousState) override;
  void FrameUpdate() override;
  void PhysicsUpdate() override;
  void Exit(MinerState* nextState) override;
};

}  // namespace game

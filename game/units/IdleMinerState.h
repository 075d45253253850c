#pragma once
#include "game/units/MinerState.h"

namespace game {

// Standing still. Unless the miner was called home, it looks for a mine with
// a free place every findMineFrequency seconds.
class IdleMinerState : public MinerState {
 public:
  float timerForLooking = 0.f;

  void Enter(MinerState* previousState) override;
  void PhysicsUpdate() override;
  void Exit(MinerState* nextState) override;
};

}  // namespace game

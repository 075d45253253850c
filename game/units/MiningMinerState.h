#pragma once
#include "game/units/MinerState.h"

namespace game {

// Digging at a working place of the mine for miningTime seconds, then home
// with the yield. Leaving early (death, an order home) gives up the yield.
class MiningMinerState : public MinerState {
 public:
  void Enter(MinerState* previousState) override;
  void Exit(MinerState* nextState) override;

 private:
  bool m_tookPlace = false;
};

}  // namespace game

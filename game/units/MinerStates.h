#pragma once
#include "game/units/ApproachingTargetMinerState.h"
#include "game/units/IdleMinerState.h"
#include "game/units/MiningMinerState.h"

namespace game {

// The four state objects of one miner's life.
struct MinerStates {
  ApproachingTargetMinerState ApproachingMine;
  ApproachingTargetMinerState ToBaseState;
  MiningMinerState Mining;
  IdleMinerState Idle;
};

}  // namespace game

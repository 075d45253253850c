#include "game/units/MiningMinerState.h"

#include "game/economy/MinePlace.h"
#include "game/units/MinerUnitBehaviour.h"

namespace game {

void MiningMinerState::Enter(MinerState*) {
  MinerUnitBehaviour& miner = *Behaviour();
  MinePlace* mine = miner.TargetMine.Get();
  m_tookPlace = mine && mine->TryTakePlace();
  if (!m_tookPlace) {
    miner.SetState(miner.States().Idle);
    return;
  }
  miner.StopAgent();
  miner.PlayAnimation("Attack1");
  miner.StartDigging();
}

void MiningMinerState::Exit(MinerState*) {
  MinerUnitBehaviour& miner = *Behaviour();
  // The dig ends with the state: no gold for a trip that was cut short.
  miner.StopDigging();
  if (m_tookPlace) {
    if (MinePlace* mine = miner.TargetMine.Get()) mine->FreeOnePlace();
  }
  m_tookPlace = false;
  miner.ReleaseAgent();
}

}  // namespace game

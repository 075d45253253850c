/*
 * Stops the miner's agent on entry, looks for a mine during physics steps and releases the agent
 * on exit; a find hands over to GoToMine.
 */
#include "game/units/IdleMinerState.h"

#include "game/core/SettingsLoader.h"
#include "game/units/MinerUnitBehaviour.h"
#include "game/units/StateUnitBehaviour.h"

namespace game {

void IdleMinerState::Enter(MinerState*) {
  MinerUnitBehaviour& miner = *Behaviour();
  timerForLooking = 0.f;  // a full period before looking again
  miner.PlayAnimation("Idle");
  miner.StopAgent();
}

void IdleMinerState::PhysicsUpdate() {
  MinerUnitBehaviour& miner = *Behaviour();
  // The timer stands still too while the miner is held.
  if (miner.IsHeldAtHome()) return;
  const float period = miner.Settings().Global.findMineFrequency;
  if (StateUnitBehaviour::LoopCheck([&] { return miner.FindMine(); }, period, timerForLooking)) miner.GoToMine();
}

void IdleMinerState::Exit(MinerState*) { Behaviour()->ReleaseAgent(); }

}  // namespace game

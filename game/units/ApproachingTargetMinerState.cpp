/*
 * Walks a miner to its current target and picks what follows on arrival. The same class serves
 * both legs of the trip, told apart by comparing `this` with the ApproachingMine state.
 * FrameUpdate turns the body and gives up on a lost target or mine, while PhysicsUpdate checks for
 * arrival at intervals.
 */
#include "game/units/ApproachingTargetMinerState.h"

#include "game/core/SettingsLoader.h"
#include "game/economy/MinePlace.h"
#include "game/units/MinerUnitBehaviour.h"
#include "game/units/StateUnitBehaviour.h"
#include "game/units/Unit.h"

namespace game {

void ApproachingTargetMinerState::Enter(MinerState*) {
  MinerUnitBehaviour& miner = *Behaviour();
  timerForAttackDistChecking = miner.Settings().Global.findMineFrequency;
  miner.ReleaseAgent();
  miner.FollowCurrentTarget();
  miner.PlayAnimation("Run");
}

void ApproachingTargetMinerState::FrameUpdate() {
  MinerUnitBehaviour& miner = *Behaviour();
  const engine::Transform* target = miner.CurrentTarget.Get();
  // The target may vanish during the walk, so it is tested every frame before its position is
  // read.
  if (!target) {
    miner.SetState(miner.States().Idle);
    return;
  }
  if (Unit* owner = miner.Owner()) {
    engine::Transform& body = owner->UnitTransform();
    engine::Vec3 look = target->Position();
    look.y = body.Position().y;  // stay upright
    // A target straight above or below leaves no direction to look in once y is levelled. The
    // limit is a squared length, so it equals a distance of 0.001.
    if (engine::Vec3::SqrDistance(look, body.Position()) > 1e-6f) body.LookAt(look);
  }
  const bool toMine = this == &miner.States().ApproachingMine;
  const MinePlace* mine = miner.TargetMine.Get();
  // Others may take the last place while this miner is still walking. On the way home the state of
  // the mine does not matter.
  if (toMine && (!mine || !mine->HasPlace())) miner.SetState(miner.States().Idle);
}

void ApproachingTargetMinerState::PhysicsUpdate() {
  MinerUnitBehaviour& miner = *Behaviour();
  const float period = miner.Settings().Global.checkAttackRadiusFrequency;
  if (!StateUnitBehaviour::LoopCheck([&] { return miner.IsMinerCloseToTarget(); }, period,
                                     timerForAttackDistChecking)) {
    return;
  }
  if (this == &miner.States().ApproachingMine) {
    miner.Mine();
  } else if (miner.IsHeldAtHome()) {
    miner.SetState(miner.States().Idle);  // called home: wait there, nothing to deliver
  } else {
    miner.BackToWork();
  }
}

// Undoes nothing: what Enter set on the miner stays until other code changes it.
void ApproachingTargetMinerState::Exit(MinerState*) {}

}  // namespace game

/*
 * Moves the unit by shifting the mover's moving target onto the enemy, and keeps the place it had
 * on entry in baseCachedPos. PhysicsUpdate repeats the shift and measures the distance to that
 * place, each on its own timer. The change to attacking or searching is still decided by the
 * inherited FrameUpdate, and Exit puts the moving target back.
 */
#include "game/units/ApproachingEnemyStateToBase.h"

#include "engine/nav/PathAgent.h"
#include "game/core/GameSettings.h"
#include "game/match/Faction.h"
#include "game/units/Mover.h"
#include "game/units/StateUnitBehaviour.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitEnums.h"

namespace game {

void ApproachingEnemyStateToBase::Enter(State*) {
  // Replaces the base Enter: its timers, path flag and dead-target check stay untouched.
  StateUnitBehaviour& owner = Owner();
  timerForTargetPosUpdate = owner.CheckAttackRadiusFrequency();
  if (engine::PathAgent* agent = owner.Agent()) agent->SetEnableRotation(false);
  if (UnitAnimator* animator = owner.GetUnitAnimator()) animator->SetAnimationState(UnitAnims::Run);
  Mover* mover = owner.GetMover();
  engine::Transform* movingTarget = mover ? mover->MovingTarget() : nullptr;
  if (!movingTarget) return;
  // Must be read before FollowTarget, which overwrites this position; otherwise Exit would restore
  // the enemy's place instead of the original one.
  baseCachedPos = movingTarget->Position();
  FollowTarget();
}

void ApproachingEnemyStateToBase::PhysicsUpdate() {
  StateUnitBehaviour& owner = Owner();
  const float period = owner.CheckAttackRadiusFrequency();
  // The condition is constantly true, so LoopCheck serves here as a plain periodic timer.
  if (StateUnitBehaviour::LoopCheck([] { return true; }, period, timerForTargetPosUpdate)) FollowTarget();
  if (StateUnitBehaviour::LoopCheck([] { return true; }, period, timerForBaseDistChecking)) MeasureBaseDistance();
}

void ApproachingEnemyStateToBase::Exit(State*) {
  Mover* mover = Owner().GetMover();
  if (engine::Transform* movingTarget = mover ? mover->MovingTarget() : nullptr)
    movingTarget->SetPosition(baseCachedPos);
}

void ApproachingEnemyStateToBase::FollowTarget() {
  StateUnitBehaviour& owner = Owner();
  Mover* mover = owner.GetMover();
  engine::Transform* movingTarget = mover ? mover->MovingTarget() : nullptr;
  // Without a target the moving target stays at the last place it was given.
  Unit* target = owner.TargetUnit();
  if (movingTarget && target) movingTarget->SetPosition(target->UnitTransform().Position());
}

void ApproachingEnemyStateToBase::MeasureBaseDistance() {
  StateUnitBehaviour& owner = Owner();
  const GameSettings* settings = owner.GetSettings();
  Unit* self = owner.UnitContainer();
  // The previous answer stands when the settings or the unit are unavailable.
  if (!settings || !self) return;
  const float tooFar = settings->Global.tooFarToBaseDistance;
  // Squares are compared to spare a square root. With a limit of 10, a distance of 12 gives 144 >
  // 100 and counts as too far; exactly 10 does not.
  m_tooFarFromBase = engine::Vec3::SqrDistance(self->UnitTransform().Position(), baseCachedPos) > tooFar * tooFar;
}

}  // namespace game

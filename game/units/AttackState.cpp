/*
 * Plays attack cycles against the current target. Enter checks the target, stops the agent,
 * prepares the attack component and starts the animation, whose hit event then calls Attack
 * through OnAttackActionRaised. FrameUpdate times the cycle and re-enters the state for the next
 * one, and Exit lets the agent move again.
 */
#include "game/units/AttackState.h"

#include "engine/nav/PathAgent.h"
#include "game/match/Faction.h"
#include "game/units/BaseAttack.h"
#include "game/units/Mover.h"
#include "game/units/StateUnitBehaviour.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitEnums.h"

namespace game {

void AttackState::Reset() {
  timer = 0.f;
  attackRaised = false;
}

void AttackState::Enter(State*) {
  StateUnitBehaviour& owner = Owner();
  if (owner.IsTargetMissingOrDead()) {
    owner.SetState(owner.States().MovingAndSearchTargets());
    return;
  }
  if (owner.IsEnemyOutAttackRange()) {
    owner.SetState(owner.States().ApproachingTarget());
    return;
  }
  Reset();
  UnitAnimator* animator = owner.GetUnitAnimator();
  if (animator) ListenTo(*animator);
  // The listener, this flag and the attack's target are all set before the animation starts, so
  // that even an immediate hit event finds them ready.
  m_inCycle = true;
  if (Mover* mover = owner.GetMover()) mover->SetLowRVOPriority();
  if (engine::PathAgent* agent = owner.Agent()) agent->SetStopped(true);
  if (BaseAttack* attack = owner.AttackComponent()) {
    attack->SetCurrentTarget(owner.TargetUnit());
    attack->OnAttackStageEntered();
  }
  // The animator picks one of the unit's attack animations for this cycle.
  if (animator) animator->SetAnimationState(UnitAnims::Attack1);
}

void AttackState::FrameUpdate() {
  StateUnitBehaviour& owner = Owner();
  timer += StateUnitBehaviour::StepTime();
  const BaseAttack* attack = owner.AttackComponent();
  // Tested before the target's life, so a finished cycle always goes through Enter, which chooses
  // between attacking, approaching and searching. With an interval of 1.5 s, a target killed by a
  // hit at 0.6 s holds the unit here until 1.5 s.
  if (attack && timer >= attack->AttacksInterval()) {
    owner.SetState(owner.States().Attack());  // the next cycle
    return;
  }
  if (owner.IsTargetMissingOrDead()) {
    // A hit already landed: the cycle runs to its end before moving on.
    if (!attackRaised) owner.SetState(owner.States().MovingAndSearchTargets());
    return;
  }
  // A unit that targets itself has no direction to turn to.
  if (owner.IsTargetSelf()) return;
  if (Mover* mover = owner.GetMover()) mover->Rotate(owner.DirectionToTarget());
}

void AttackState::Exit(State*) {
  StateUnitBehaviour& owner = Owner();
  // From here on hit events are ignored, although the subscription stays.
  m_inCycle = false;
  if (engine::PathAgent* agent = owner.Agent()) {
    agent->SetStopped(false);
    agent->SetCanMove(true);
  }
  if (Mover* mover = owner.GetMover()) mover->SetHighRVOPriority();
}

void AttackState::ListenTo(UnitAnimator& animator) {
  // Keeps a live connection to the same animator; a second one would make each hit land twice. A
  // different animator or a dropped connection leads to a new subscription.
  if (m_listenedAnimator.Get() == &animator && m_attackActionConnection.Connected()) return;
  m_listenedAnimator = animator;
  m_attackActionConnection = animator.AttackAction.Connect([this](float power) {
    if (m_inCycle) OnAttackActionRaised(power);
  });
}

void AttackState::OnAttackActionRaised(float powerPercent) {
  if (BaseAttack* attack = Owner().AttackComponent()) attack->Attack(powerPercent);
  // Tells FrameUpdate that the hit is out, so a target dying now no longer cuts the cycle short.
  attackRaised = true;
}

}  // namespace game

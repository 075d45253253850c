/*
 * Drives a hero through two states: Idle, in which stick and attack button take effect, and
 * SummonTrooper, which refuses walking and swings. InitializeOverridable finds the attack and the
 * mover, links them back to this object and enters Idle. After that Update and FixedUpdate pass
 * each tick to the current state, and SetState makes the changes.
 */
#include "game/units/HeroBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/units/BaseHeroAttack.h"
#include "game/units/InputHeroMover.h"
#include "game/match/Faction.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitAnimator.h"

namespace game {

void HeroBehaviour::InitializeOverridable() {
  m_states = std::make_unique<HeroStates>();
  // Pointed into the state set just replaced; left as it was, SetState would call Exit on a
  // destroyed object.
  m_currentState = nullptr;
  m_isStopped = true;
  m_attack = dynamic_cast<BaseHeroAttack*>(AttackComponent());
  Unit* owner = UnitContainer();
  if (UnitAnimator* animator = unitAnimator.Get(); animator && owner) animator->Initialize(*owner);
  if (BaseHeroAttack* attack = m_attack.Get()) {
    attack->Hero = this;
    if (owner) attack->BindOwner(*owner);
  }
  m_inputMover = GetGameObject().GetComponent<InputHeroMover>();
  if (InputHeroMover* mover = m_inputMover.Get()) mover->Hero = this;
  SetState(m_states->Idle);
  Play("Idle");
}

void HeroBehaviour::Start() {
  if (!m_currentState) SetState(m_states->Idle);
}

void HeroBehaviour::Update() {
  if (m_currentState) m_currentState->FrameUpdate();
}

void HeroBehaviour::FixedUpdate() {
  if (m_currentState) m_currentState->PhysicsUpdate();
}

void HeroBehaviour::SetState(HeroState& next) {
  HeroState* previous = m_currentState;
  // The order matters: the old state exits first, and the new one is current and knows its
  // behaviour before its Enter runs. Passing the current state again runs its Exit and Enter once
  // more.
  if (previous) previous->Exit(&next);
  m_currentState = &next;
  next.SetBehaviour(this);
  next.Enter(previous);
}

void HeroBehaviour::Move(engine::Vec2 input) {
  // The animation is set only when the stick changes between zero and non-zero, not again on each
  // frame.
  const bool zero = input.x == 0.f && input.y == 0.f;
  if (zero && !m_isStopped) {
    Play("Idle");
    m_isStopped = true;
  } else if (!zero && m_isStopped) {
    Play("Run");
    m_isStopped = false;
  }
  if (m_currentState != &m_states->Idle) return;  // a summon holds the hero still
  if (InputHeroMover* mover = m_inputMover.Get()) mover->Input = input;
}

void HeroBehaviour::Attack() {
  if (m_currentState != &m_states->Idle) return;
  BaseHeroAttack* attack = m_attack.Get();
  if (attack && attack->TryAttack()) Play("Attack1");
}

void HeroBehaviour::SetSummonState(const UnitCard& card) {
  SummonDuration = card.summonDuration;
  SetState(m_states->SummonTrooper);
}

HeroBehaviour* HeroBehaviour::LivingHeroOf(Faction& faction) {
  HeroBehaviour* found = nullptr;
  faction.ForEachUnit([&found](FactionUnit& candidate) {
    auto* unit = dynamic_cast<Unit*>(&candidate);
    auto* hero = unit ? dynamic_cast<HeroBehaviour*>(unit->GetBehaviour()) : nullptr;
    // The visit does not stop at a match, so the check on found keeps the first living hero.
    if (!found && hero && unit->Health() && unit->Health()->IsAlive()) found = hero;
  });
  return found;
}

void HeroBehaviour::Play(const char* state) {
  if (UnitAnimator* animator = unitAnimator.Get()) animator->SetAnimationState(state);
}

}  // namespace game

/*
 * Drives one unit's animator: state names go in, and the hit events of its clips come back out as
 * AttackAction. Initialize binds the owner and makes sure an animator is being listened to, then
 * state requests either blend or switch at once. A death request also starts a timed routine that
 * despawns the owner. Apart from this flow, a content check compares attack clips with the attack
 * interval.
 */
#include "game/units/UnitAnimator.h"

#include <fmt/format.h>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/EditorDebug.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/units/BaseAttack.h"
#include "game/units/Behaviour.h"
#include "game/units/Unit.h"
#include "game/units/UnitEnums.h"

namespace game {

void UnitAnimator::Awake() { FindAnimator(); }

// Runs from Awake and again on every Initialize, so it returns early while the connection still
// belongs to the current animator. If the animator was replaced, the old connection is dropped
// first, and its events no longer reach this unit.
void UnitAnimator::FindAnimator() {
  if (!animator) animator = GetGameObject().GetComponent<engine::Animator>();
  engine::Animator* current = animator.Get();
  if (current == m_listenedAnimator.Get() && m_eventConnection.Connected()) return;
  m_eventConnection.Disconnect();
  m_listenedAnimator = current;
  if (current) {
    m_eventConnection = current->EventFired().Connect([this](const engine::AnimationEvent& e) { OnAnimationEvent(e); });
  }
}

void UnitAnimator::Initialize(Unit& owner) {
  tr = GetTransform();
  unit = owner;
  FindAnimator();
  if (attacks.empty()) attacks.emplace_back(UnitAnims::Attack1);
  if (!deathWaiter) deathWaiter = SettingsLoader::GetSettings().Global.deathBodiesLifetime;
  InitializeOverrideble();
}

const std::string& UnitAnimator::ChooseAttack() {
  // Repeated from Initialize because a state may be requested before it has run, and an empty list
  // has nothing to draw from.
  if (attacks.empty()) attacks.emplace_back(UnitAnims::Attack1);
  const int count = static_cast<int>(attacks.size());
  Faction* faction = unit ? unit->GetFaction() : nullptr;
  // The faction's own stream is preferred over the global generator. The result is used directly
  // as an index, so with three attacks it must be 0, 1 or 2.
  const int index = faction ? faction->randomStream.Range(0, count) : engine::Random::Range(0, count);
  return attacks[static_cast<std::size_t>(index)];
}

void UnitAnimator::SetAnimationState(const std::string& state) {
  engine::Animator* current = animator.Get();
  if (!current) return;
  const std::string& chosen = state == UnitAnims::Attack1 ? ChooseAttack() : state;
  if (transitionDuration != 0.f) {
    current->CrossFade(chosen, transitionDuration);
  } else {
    current->Play(chosen);
  }
}

void UnitAnimator::PlayStateOnOtherLayer(const std::string& state, int layer) {
  if (engine::Animator* current = animator.Get()) current->Play(state, layer);
}

void UnitAnimator::PlayDeathAnimation() {
  // Without an animator this call does nothing, but the routine below still starts, so the unit is
  // despawned all the same.
  SetAnimationState(UnitAnims::Death);
  StartRoutine(DeathRoutine());
}

engine::Routine UnitAnimator::DeathRoutine() {
  co_await engine::Wait{DeathWaitSeconds()};
  if (Unit* owner = unit.Get()) owner->Despawn();
}

void UnitAnimator::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == kAttackActionEvent) AttackActionEvent(e.floatParameter);
}

void UnitAnimator::AttackActionEvent(float powerPercent) {
  // An event authored without an argument carries 0: a full hit.
  if (powerPercent == 0.f) powerPercent = 1.f;
  if (!AttackAction.Empty()) AttackAction.Raise(powerPercent);
}

// False also means the check could not be made, for instance without a controller or an attack
// component.
bool UnitAnimator::CheckAnimationsDuration() const {
  const engine::Animator* current = animator.Get();
  const Unit* owner = unit.Get();
  const Behaviour* behaviour = owner ? owner->GetBehaviour() : nullptr;
  const BaseAttack* attack = behaviour ? behaviour->AttackComponent() : nullptr;
  if (!current || !current->Controller() || !owner || !attack) return false;
  const std::vector<std::string> states = attacks.empty() ? std::vector<std::string>{UnitAnims::Attack1} : attacks;
  return CheckAnimationsDuration(*current->Controller(), owner->UnitKeyWord(), states, attack->AttacksInterval());
}

bool UnitAnimator::CheckAnimationsDuration(const engine::RuntimeAnimatorController& controller,
                                           const std::string& unitKeyWord, const std::vector<std::string>& attackStates,
                                           float attacksInterval) {
  bool allFit = true;
  for (const std::string& state : attackStates) {
    const std::string clipName = unitKeyWord + "_" + state;
    const engine::AnimationClip* clip = controller.Playable() ? controller.FindClip(clipName) : nullptr;
    if (!clip) {
      EditorDebug::LogWarning("Method FindAnimationClipInAnimator() can't find " + clipName + " in Animator");
      allFit = false;
      continue;
    }
    // A clip as long as the interval passes: with an interval of 1.5, a clip of 1.5 fits and one
    // of 1.6 is reported. The loop goes on after a failure, so one call reports every bad state.
    if (clip->Length() > attacksInterval) {
      EditorDebug::LogWarning(fmt::format("Animation {0} ({1} s.) larger than {2}'s ({3} s.) AttackInterval value",
                                          clipName, clip->Length(), unitKeyWord, attacksInterval));
      allFit = false;
    }
  }
  return allFit;
}

}  // namespace game

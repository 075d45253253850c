#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class RuntimeAnimatorController;
struct AnimationEvent;
}  // namespace engine

namespace game {

class Unit;

// The unit's bridge to the animation layer: named states for the state
// machine, a random attack animation per cycle, the hit event turned into
// AttackAction, and the death sequence that ends in the unit's return to its pool.
// Sits on the unit's "Model" object next to its engine::Animator.
class UnitAnimator : public engine::Component {
 public:
  static constexpr std::string_view kAttackActionEvent = "AttackActionEvent";

  float transitionDuration = 0.5f;   // of the state left; 0 switches at once
  std::vector<std::string> attacks;  // the unit's attack states; empty means {"Attack1"}
  std::vector<std::string> attackAnimationNames{"Attack1", "Attack2", "Attack3", "Attack4", "Attack5"};
  engine::Ref<engine::Animator> animator;

  engine::Event<float> AttackAction;  // the hit moment, with its power

  void Awake() override;
  // Every life, before the unit's first state.
  void Initialize(Unit& owner);
  virtual void InitializeOverrideble() {}
  // Every frame, after the behaviour's state step.
  virtual void Run() {}
  // "Attack1" stands for one of `attacks`, drawn anew for every call.
  virtual void SetAnimationState(const std::string& state);
  virtual void PlayStateOnOtherLayer(const std::string& state, int layer);
  // Plays "Death"; after deathBodiesLifetime seconds the unit returns to its pool.
  virtual void PlayDeathAnimation();
  // What the clips' hit events call: a power of exactly 0 is a full hit (1).
  void AttackActionEvent(float powerPercent);

  // Content check: every attack state's clip ("<key>_<state>") exists and is no
  // longer than the unit's attack interval. Reports go to the development log.
  bool CheckAnimationsDuration() const;
  static bool CheckAnimationsDuration(const engine::RuntimeAnimatorController& controller,
                                      const std::string& unitKeyWord, const std::vector<std::string>& attackStates,
                                      float attacksInterval);

  engine::Animator* GetAnimator() const { return animator.Get(); }
  Unit* Owner() const { return unit.Get(); }
  // The death wait in seconds, fixed at the first initialisation.
  float DeathWaitSeconds() const { return deathWaiter.value_or(0.f); }

 protected:
  virtual engine::Routine DeathRoutine();
  void OnAnimationEvent(const engine::AnimationEvent& e);
  // Takes the animator on this object when none is set, and listens to its events.
  void FindAnimator();
  const std::string& ChooseAttack();

  engine::Ref<Unit> unit;
  engine::Ref<engine::Transform> tr;
  std::optional<float> deathWaiter;

 private:
  engine::EventConnection m_eventConnection;
  engine::Ref<engine::Animator> m_listenedAnimator;
};

}  // namespace game

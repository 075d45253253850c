#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
struct AnimationEvent;
}  // namespace engine

namespace game {

class Unit;

// The unit's bridge to the animation layer: named states for the state
// machine, a random attack animation per cycle, the hit event turned into
// AttackAction, and the death sequence that ends in the unit's return to its pool.
class UnitAnimator : public engine::Component {
 public:
  float transitionDuration = 0.5f;
  std::vector<std::string> attacks;
  std::vector<std::string> attackAnimationNames{"Attack1", "Attack2", "Attack3", "Attack4", "Attack5"};
  engine::Ref<engine::Animator> animator;

  engine::Event<float> AttackAction;  // the hit moment, with its power

  void Awake() override;
  void Initialize(Unit& owner);
  virtual void InitializeOverrideble() {}
  virtual void Run() {}
  virtual void SetAnimationState(const std::string& state);
  virtual void PlayStateOnOtherLayer(const std::string& state, int layer);
  virtual void PlayDeathAnimation();
  // Called by the clips' hit events.
  void AttackActionEvent(float powerPercent);
  // Content check: every attack state fits in the unit's attack interval.
  bool CheckAnimationsDuration() const;

  engine::Animator* GetAnimator() const { return animator.Get(); }
  Unit* Owner() const { return unit.Get(); }

 protected:
  virtual engine::Routine DeathRoutine();
  void OnAnimationEvent(const engine::AnimationEvent& e);

  engine::Ref<Unit> unit;
  engine::Ref<engine::Transform> tr;
  engine::EventConnection m_eventConnection;
};

}  // namespace game

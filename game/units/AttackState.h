#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/units/State.h"

namespace game {

class UnitAnimator;

// One attack cycle per attacksInterval: the attack animation plays, and the hit
// lands when the animation raises its hit event. A new cycle re-checks the
// target's life and range on entry.
class AttackState : public State {
 public:
  float timer = 0.f;
  bool attackRaised = false;

  AttackState() = default;
  // A copy takes the authored fields, never the running cycle's subscription.
  AttackState(const AttackState& other) : State(other), timer(other.timer), attackRaised(other.attackRaised) {}
  AttackState& operator=(const AttackState&) = delete;

  void Enter(State* previosState) override;
  void FrameUpdate() override;
  void Exit(State* nextState) override;
  State& CloneInto(StateRoom& room) const override { return room.Emplace(*this); }

  void Reset();
  // The animator's hit callback.
  void OnAttackActionRaised(float powerPercent);

 private:
  // Listens to the animator's hits for the unit object's whole life, but acts
  // only inside a cycle: the same as subscribing on every entry, without
  // making a subscription per attack.
  void ListenTo(UnitAnimator& animator);

  engine::EventConnection m_attackActionConnection;
  engine::Ref<UnitAnimator> m_listenedAnimator;
  bool m_inCycle = false;
};

}  // namespace game

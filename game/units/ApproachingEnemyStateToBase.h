#pragma once
#include "engine/core/Vec3.h"
#include "game/units/ApproachingTargetState.h"

namespace game {

// Approaches by dragging the mover's moving target along with the target (every
// checkAttackRadiusFrequency seconds), with the agent's own turning off; the
// moving target goes back to where it was when the state is left.
class ApproachingEnemyStateToBase : public ApproachingTargetState {
 public:
  float timerForBaseDistChecking = 0.f;
  float timerForTargetPosUpdate = 0.f;
  engine::Vec3 baseCachedPos{};

  void Enter(State* previosState) override;
  void PhysicsUpdate() override;
  bool HasPhysicsUpdate() const override { return true; }
  void Exit(State* nextState) override;
  State& CloneInto(StateRoom& room) const override { return room.Emplace(*this); }

  // Measured every checkAttackRadiusFrequency: farther than tooFarToBaseDistance
  // from the remembered base position. Nothing acts on it yet.
  bool IsTooFarFromBase() const { return m_tooFarFromBase; }

 private:
  void FollowTarget();
  void MeasureBaseDistance();

  bool m_tooFarFromBase = false;
};

}  // namespace game

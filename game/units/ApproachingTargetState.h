#pragma once
#include "game/units/State.h"

namespace game {

// Closing in on TargetUnit until it is in range and faced. The path to the
// target is refreshed at most once a second; Reagring() may switch to a
// different target every findEnemyFrequency seconds.
class ApproachingTargetState : public State {
 public:
  float timerForReagring = 0.f;
  float timerForSearchPath = 0.f;
  bool isPathSetted = false;

  void Enter(State* previosState) override;
  void FrameUpdate() override;
  State& CloneInto(StateRoom& room) const override { return room.Emplace(*this); }

  // Re-targeting: re-enters this state when a different target was found.
  virtual void Reagring();

  static constexpr float kPathRefreshPeriod = 1.f;  // seconds
};

}  // namespace game

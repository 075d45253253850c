#pragma once
#include "game/units/State.h"

namespace game {

// Walking to the mover's moving target (then on to the enemy main building)
// while looking for a target every findEnemyFrequency seconds.
class MovingAndSearchTargetState : public State {
 public:
  float timerForLooking = 0.f;
  bool isPathSetted = false;

  void Enter(State* previosState) override;
  void FrameUpdate() override;
  State& CloneInto(StateRoom& room) const override { return room.Emplace(*this); }
};

}  // namespace game

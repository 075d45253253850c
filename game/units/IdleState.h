#pragma once
#include "game/units/State.h"

namespace game {

// Standing: held while the faction stays put or the match is over; otherwise
// leaves as soon as the agent has somewhere to walk, or looks for a target
// every findEnemyFrequency seconds, facing the formation's way meanwhile. A
// unit of a defending faction that stands away from its place on the defence
// line walks back to it.
class IdleState : public State {
 public:
  float timerForLooking = 0.f;

  void Enter(State* previosState) override;
  void FrameUpdate() override;
  State& CloneInto(StateRoom& room) const override { return room.Emplace(*this); }
};

}  // namespace game

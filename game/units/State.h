#pragma once
#include "game/units/StateRoom.h"

namespace game {

class StateUnitBehaviour;

// One state of a unit's behaviour state machine. The unit kind's authored
// state objects are prototypes; each unit runs private clones of them, so a
// state's timers and flags belong to one unit. All four steps do nothing here.
// A unit's copies live in rooms inside its behaviour (StateRoom).
class State {
 public:
  State() = default;
  virtual ~State() = default;

  // The behaviour running this state; set by SetState on every entry.
  StateUnitBehaviour* GetBehaviour() const { return m_behaviour; }
  void SetBehaviour(StateUnitBehaviour* behaviour) { m_behaviour = behaviour; }

  virtual void Enter(State* previosState);
  virtual void FrameUpdate();
  virtual void PhysicsUpdate();
  // True for states whose PhysicsUpdate does something: the others let the
  // behaviour skip its physics steps.
  virtual bool HasPhysicsUpdate() const { return false; }
  virtual void Exit(State* nextState);

  // A private copy of this authored state, of the same concrete type, made in `room`.
  virtual State& CloneInto(StateRoom& room) const = 0;

 protected:
  State(const State&) = default;
  State& operator=(const State&) = default;

  // Shorthand for the running behaviour; only valid while the state runs.
  StateUnitBehaviour& Owner() const { return *m_behaviour; }

 private:
  // The behaviour owns its states, so this back reference never outlives it.
  StateUnitBehaviour* m_behaviour = nullptr;
};

}  // namespace game

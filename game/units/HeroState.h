#pragma once

namespace game {

class HeroBehaviour;

// One state of a hero's machine: the player steers it, so there are only two.
class HeroState {
 public:
  virtual ~HeroState() = default;

  HeroBehaviour* Behaviour() const { return m_behaviour; }
  void SetBehaviour(HeroBehaviour* behaviour) { m_behaviour = behaviour; }

  virtual void Enter(HeroState* /*previousState*/) {}
  virtual void FrameUpdate() {}
  virtual void PhysicsUpdate() {}
  virtual void Exit(HeroState* /*nextState*/) {}

 private:
  HeroBehaviour* m_behaviour = nullptr;  // the owner of the state objects
};

}  // namespace game

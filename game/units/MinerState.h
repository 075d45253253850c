#pragma once

namespace game {

class MinerUnitBehaviour;

// One state of a miner's own small machine, apart from the fighters' one.
class MinerState {
 public:
  virtual ~MinerState() = default;

  MinerUnitBehaviour* Behaviour() const { return m_behaviour; }
  void SetBehaviour(MinerUnitBehaviour* behaviour) { m_behaviour = behaviour; }

  virtual void Enter(MinerState* /*previousState*/) {}
  virtual void FrameUpdate() {}
  virtual void PhysicsUpdate() {}
  virtual void Exit(MinerState* /*nextState*/) {}

 private:
  MinerUnitBehaviour* m_behaviour = nullptr;  // the owner of the state objects
};

}  // namespace game

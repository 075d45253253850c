#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "game/units/Behaviour.h"
#include "game/units/MinerStates.h"

namespace engine {
class PathAgent;
class DestinationFollower;
}  // namespace engine

namespace game {

class Faction;
class GameSettings;
class MinePlace;
class Mover;
class Unit;
class UnitAnimator;

// A unit that works a mine instead of fighting: walks to the nearest mine of
// its faction with a free place, digs for miningTime seconds, carries the
// yield (the faction's MineTickIncome) to its base's delivery point and goes
// back. Dies like a fighter; a miner that dies digging delivers nothing.
class MinerUnitBehaviour : public Behaviour {
 public:
  engine::Ref<UnitAnimator> animator;  // on the unit's model, set in the template
  float miningTime = 5.f;
  engine::Ref<engine::Transform> castleTransform;  // the delivery point
  engine::Ref<engine::Transform> CurrentTarget;
  engine::Ref<MinePlace> TargetMine;

  void InitializeOverridable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;

  // Orders.
  void GoToMine();
  void Mine();
  void GoldDelivery();
  void BackToWork();
  void OnStrategyDefence();
  void OnStrategyMine();
  // The miner toggle: every living miner of the faction home, or back to work.
  static void OrderAll(Faction& faction, bool home);
  // The nearest mine of the faction with a free place, as TargetMine; false when none.
  bool FindMine();

  void SetState(MinerState& next);
  MinerState* CurrentState() const { return m_currentState; }
  MinerStates& States() { return *m_states; }
  bool IsMinerCloseToTarget() const;
  bool IsPointClose(engine::Vec3 point, float closeDistance) const;
  // Called home: no looking for work until sent back.
  bool IsHeldAtHome() const { return m_heldAtHome; }

  // The dig of one trip; the Mining state owns it and stops it when left.
  void StartDigging();
  void StopDigging();
  // Agent helpers for the states.
  void StopAgent();
  void ReleaseAgent();
  void FollowCurrentTarget();
  void PlayAnimation(const char* state);
  GameSettings& Settings() const;
  Unit* Owner() const { return UnitContainer(); }

 private:
  engine::Routine Dig();
  void OnDied(Unit* killer);
  engine::Transform* FindDeliveryPoint() const;
  engine::PathAgent* Agent() const;

  std::unique_ptr<MinerStates> m_states;
  MinerState* m_currentState = nullptr;
  engine::Ref<Mover> m_mover;
  engine::RoutineHandle m_digging;
  engine::EventConnection m_diedConnection;
  bool m_counted = false;  // this life raised CountOfDiggers
  bool m_heldAtHome = false;
};

}  // namespace game

#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "game/match/GameState.h"
#include "game/units/Behaviour.h"
#include "game/units/UnitBehaviourStates.h"

namespace engine {
class PathAgent;
}

namespace game {

class Faction;
class GameSettings;
class Mover;
class Unit;
class UnitAnimator;

// The behaviour of fighting units: walk to the faction's target point, notice
// a target, close in, face it, attack at the rhythm of the attack interval,
// and pick the next one. Runs one of the four slots of `states` at a time;
// stops (disabled) when the unit dies. Lives on the unit's "Brain" object next
// to its Mover and attack component.
class StateUnitBehaviour : public Behaviour {
 public:
  engine::Ref<engine::Transform> spriteRenderer;  // authored; not used by the state machine
  engine::Ref<UnitAnimator> animator;             // on the unit's model, set in the template

  // Exits the running state (if any), then enters `next`. An Enter that itself
  // changes state finishes that change before returning.
  void SetState(State& next);

  // True only when the detector found a target other than the current one,
  // which then becomes TargetUnit.
  bool LookForTarget();
  // The same, among units whose key word is one of `targetKeyNames`.
  bool LookForTarget(const std::vector<std::string>& targetKeyNames);
  bool IsEnemyInAttackRange() const;
  bool IsEnemyOutAttackRange() const { return !IsEnemyInAttackRange(); }

  // The throttle of every periodic check: once `timer` has reached `period`, it
  // restarts from 0 and the condition is evaluated; otherwise the step's time
  // is added. States set their timer to the full period on entry, so the first
  // check runs on the first update after entering.
  template <class Condition>
  static bool LoopCheck(Condition&& condition, float loopPeriodDuration, float& timer) {
    if (timer >= loopPeriodDuration) {
      timer = 0.f;
      return static_cast<bool>(condition());
    }
    timer += StepTime();
    return false;
  }
  // This step's elapsed scaled time: the physics step inside FixedUpdate, else the frame.
  static float StepTime() {
    return engine::Time::InFixedStep() ? engine::Time::FixedDeltaTime() : engine::Time::DeltaTime();
  }

  bool IsPointClose(engine::Vec3 point, float closeDistance) const;
  bool IsUnitCloseFromBase() const;
  void SetEnemyNull();

  // The facing test: equal after rounding each component to one decimal (half to even).
  static bool IsFacingDirection(engine::Vec3 forward, engine::Vec3 direction);
  static float RoundToTenth(float value);
  // Facing the current target; a unit that targets itself always faces it.
  bool FacesTarget() const;
  // Ground-plane direction from the unit to its target; the model's forward for a self-target.
  engine::Vec3 DirectionToTarget() const;

  Unit* TargetUnit() const { return m_targetUnit.Get(); }
  void SetTargetUnit(Unit* target);
  bool IsTargetSelf() const;
  // No target, or one whose health is gone.
  bool IsTargetMissingOrDead() const;
  State* CurrentState() const { return m_currentState; }
  UnitBehaviourStates& States() { return states; }
  Mover* GetMover() const { return m_mover.Get(); }
  engine::PathAgent* Agent() const;
  GameSettings* GetSettings() const { return m_settings.Get(); }
  UnitAnimator* GetUnitAnimator() const { return animator.Get(); }
  Faction* OwnFaction() const;
  // The scene's match state; a scene without one counts as a running battle.
  GameState::States MatchState() const;
  bool IsTutorialMatch() const;
  float FindEnemyFrequency() const;
  float CheckAttackRadiusFrequency() const;

  // Kings keep a fixed facing; KingBehaviour answers true.
  virtual bool IsKing() const { return false; }

  void InitializeOverridable() override;
  void OnStrategyAttack() override;
  // Falls back to the faction's defence line; ignored without a defence anchor.
  void OnDefenceAttack() override;
  // The faction defends and this unit stands well away from its place on the line.
  bool IsAwayFromDefenceLine() const;
  bool HoldsDefenceLine() const;

  void Update() override;
  void FixedUpdate() override;

 protected:
  virtual void OnDeath(Unit* killedBy);
  virtual void OnFactionWin(Faction& faction);
  virtual void OnFactionDied(Faction& faction);

 private:
  bool FindParts();
  void AttachHealthBarsToModel(Unit& owner);
  void SubscribeLifeEvents(Unit& owner);
  void UnsubscribeLifeEvents();
  void AimAtFactionTargetPoint();

  engine::Ref<Unit> m_targetUnit;
  State* m_currentState = nullptr;  // one of `states`' copies, owned there
  engine::Ref<Mover> m_mover;
  engine::Ref<GameSettings> m_settings;
  engine::EventConnection m_deathConnection;
  engine::EventConnection m_winConnection;
  engine::EventConnection m_diedConnection;

 public:
  // Last: the states' rooms follow the fields every update reads first.
  UnitBehaviourStates states;
};

}  // namespace game

/*
 * Runs a fighting unit as a state machine, from setup to death. InitializeOverridable gathers the
 * parts, subscribes to the life events and enters the first state; after that Update and
 * FixedUpdate pass each step to the current state, which can ask the queries here about target,
 * range, facing and match. The running state changes only through SetState, while the target is
 * set by the searches, the setters and a faction win. Orders aim the mover anew and then enter the
 * moving state again; death disables the behaviour and drops its subscriptions.
 */
#include "game/units/StateUnitBehaviour.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/PathAgent.h"
#include "game/core/SettingsLoader.h"
#include "game/core/SimpleFollowTo.h"
#include "game/core/SimpleLookAtCamera.h"
#include "game/match/Faction.h"
#include "game/units/BaseAttack.h"
#include "game/units/Mover.h"
#include "game/units/TargetDetector.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitFollowTransformHandler.h"
#include "game/units/UnitHealth.h"

namespace game {
// The order matters: FindParts has to succeed before the mover and the attack are used, and the
// private state copies have to exist before one is entered. SetState comes last because it runs a
// state's Enter at once, and that state can reach every part through this behaviour.
void StateUnitBehaviour::InitializeOverridable() {
  Unit* owner = UnitContainer();
  m_settings = SettingsLoader::GetSettings();
  if (!owner || !FindParts()) {
    // Without its parts the unit can only stand; a broken template, not a crash.
    SetEnabled(false);
    return;
  }
  engine::Transform* model = owner->Model();
  m_mover->Initialize(*owner, model ? *model : owner->UnitTransform());
  states.Initialize();
  AttackComponent()->Initialize(*owner, *m_settings);
  if (UnitAnimator* unitAnimator = animator.Get()) unitAnimator->Initialize(*owner);
  AttachHealthBarsToModel(*owner);
  SubscribeLifeEvents(*owner);
  const Faction* faction = owner->GetFaction();
  if (faction && faction->StayAtIdleAfterSpawn) {
    SetState(states.Idle());
  } else {
    SetState(states.MovingAndSearchTargets());
  }
}

// The mover and the attack component are required, since the setup uses both without a further
// check. The animator is optional: its uses here test for null, so its absence is logged and the
// unit still runs.
bool StateUnitBehaviour::FindParts() {
  m_mover = GetGameObject().GetComponent<Mover>();
  if (!m_mover) {
    engine::Log::Error("StateUnitBehaviour needs a Mover on its object", &GetGameObject());
    return false;
  }
  if (!AttackComponent()) {
    engine::Log::Error("StateUnitBehaviour needs an attack component on its object", &GetGameObject());
    return false;
  }
  if (!animator)
    engine::Log::Warning("StateUnitBehaviour has no UnitAnimator; the body will not be returned", &GetGameObject());
  return true;
}

void StateUnitBehaviour::AttachHealthBarsToModel(Unit& owner) {
  UnitFollowTransformHandler* follow = owner.FollowHandler();
  if (!follow) return;
  // On the menu field the bars face the camera fully; in battle they keep their authored locks.
  if (MatchState() == GameState::States::MainMenu) {
    if (auto* facing = follow->GetGameObject().GetComponentInChildren<SimpleLookAtCamera>(true)) {
      facing->SetLock(false, false, false);
    }
  }
  engine::Transform* model = owner.Model();
  if (!model) return;
  // The bars stand on the model: a body reused from the pool may have left
  // them lifted by a push or sunk by a death, and that offset would stay.
  follow->GetTransform().SetPosition(model->Position());
  if (auto* followTo = follow->GetGameObject().GetComponent<SimpleFollowTo>()) followTo->SetTarget(*model);
}

// The connections are kept so that death can end them. The lambdas call virtual handlers, so a
// derived behaviour's override of OnDeath, OnFactionWin or OnFactionDied is the one that runs.
void StateUnitBehaviour::SubscribeLifeEvents(Unit& owner) {
  if (UnitHealth* health = owner.Health()) {
    m_deathConnection = health->OnDiedFromUnit.Connect([this](Unit* killer) { OnDeath(killer); });
  }
  if (Faction* faction = owner.GetFaction()) {
    m_winConnection = faction->FactionWin.Connect([this](Faction& f) { OnFactionWin(f); });
    m_diedConnection = faction->FactionDied.Connect([this](Faction& f) { OnFactionDied(f); });
  }
}

// OnFactionWin does not test whether the behaviour is enabled, so a dead unit that stayed
// subscribed would be put into idle when its faction wins.
void StateUnitBehaviour::UnsubscribeLifeEvents() {
  m_deathConnection.Disconnect();
  m_winConnection.Disconnect();
  m_diedConnection.Disconnect();
}

// There is no test for the same state: setting the running one again runs its Exit and Enter,
// which restarts it.
void StateUnitBehaviour::SetState(State& next) {
  State* previous = m_currentState;
  if (previous) previous->Exit(&next);
  // Both the current state and its back reference are set before Enter, because Enter may use
  // Owner or call SetState itself. If A's Enter switches to B, the inner call then exits A, enters
  // B with A as the previous state, and leaves B standing when the outer call resumes.
  m_currentState = &next;
  next.SetBehaviour(this);
  next.Enter(previous);
  // Enter may have moved on to another state: ask the one that stands.
  SetFixedUpdateWanted(m_currentState && m_currentState->HasPhysicsUpdate());
}

void StateUnitBehaviour::Update() {
  if (m_currentState) m_currentState->FrameUpdate();
  // Runs after the state's step, so the animator works with what the state decided in this same
  // frame.
  if (UnitAnimator* unitAnimator = animator.Get()) unitAnimator->Run();
}

void StateUnitBehaviour::FixedUpdate() {
  if (m_currentState) m_currentState->PhysicsUpdate();
}

bool StateUnitBehaviour::LookForTarget() {
  BaseAttack* attack = AttackComponent();
  TargetDetector* detector = attack ? attack->Detector() : nullptr;
  if (!detector) return false;
  engine::Transform* found = nullptr;
  if (!detector->LookForTarget(found) || !found) return false;
  Unit* current = TargetUnit();
  // False here means nothing new rather than nothing found: the current target stays set, and a
  // caller that needs to know whether there is one has to ask TargetUnit.
  if (current && found == &current->UnitTransform()) return false;
  // A collider without a Unit leaves the unit without a target.
  m_targetUnit = found->GetGameObject().GetComponent<Unit>();
  return m_targetUnit.IsAlive();
}

// A search that finds nobody, or finds the current target again, leaves the current target as it
// was.
bool StateUnitBehaviour::LookForTarget(const std::vector<std::string>& targetKeyNames) {
  BaseAttack* attack = AttackComponent();
  TargetDetector* detector = attack ? attack->Detector() : nullptr;
  if (!detector) return false;
  Unit* found = nullptr;
  if (!detector->IsUnitInDetectionRadius(targetKeyNames, found) || !found) return false;
  if (found == TargetUnit()) return false;
  m_targetUnit = found;
  return true;
}

// Without a detector or a target the answer is false, so IsEnemyOutAttackRange is then true.
bool StateUnitBehaviour::IsEnemyInAttackRange() const {
  const BaseAttack* attack = AttackComponent();
  const TargetDetector* detector = attack ? attack->Detector() : nullptr;
  const Unit* target = TargetUnit();
  return detector && target && detector->IsThisTargetInAttackRange(*target);
}

bool StateUnitBehaviour::IsPointClose(engine::Vec3 point, float closeDistance) const {
  Unit* owner = UnitContainer();
  const engine::Vec3 from = owner ? owner->UnitTransform().Position() : GetTransform().Position();
  // Squares are compared to spare the root, and the test is strict: a point exactly closeDistance
  // away is not close, and a closeDistance of 0 is never met.
  return engine::Vec3::SqrDistance(from, point) < closeDistance * closeDistance;
}

bool StateUnitBehaviour::IsUnitCloseFromBase() const {
  const Mover* mover = GetMover();
  const engine::Transform* target = mover ? mover->MovingTarget() : nullptr;
  const GameSettings* settings = GetSettings();
  if (!target || !settings) return false;
  const float near = settings->Global.nearToBaseDistance;
  // Measured from this object's own transform, whereas IsPointClose starts from the unit's.
  return engine::Vec3::SqrDistance(GetTransform().Position(), target->Position()) < near * near;
}

float StateUnitBehaviour::RoundToTenth(float value) {
  // nearbyint rounds halves to even in the default rounding mode; double keeps
  // the scaling from inventing halves the float did not hold.
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
}

// The tolerance depends on where the rounding steps fall, not on the difference alone: 0.86 and
// 0.94 both become 0.9 and match, while 0.94 and 0.96 become 0.9 and 1.0 and do not. A small
// negative such as -0.04 becomes -0.0, which still equals 0.0.
bool StateUnitBehaviour::IsFacingDirection(engine::Vec3 forward, engine::Vec3 direction) {
  return RoundToTenth(forward.x) == RoundToTenth(direction.x) && RoundToTenth(forward.y) == RoundToTenth(direction.y) &&
         RoundToTenth(forward.z) == RoundToTenth(direction.z);
}

void StateUnitBehaviour::SetTargetUnit(Unit* target) { m_targetUnit = target; }

void StateUnitBehaviour::SetEnemyNull() { m_targetUnit = nullptr; }

bool StateUnitBehaviour::IsTargetSelf() const {
  const Unit* target = TargetUnit();
  // The target is tested for null first, so a missing target and a missing unit do not count as
  // the same one.
  return target && target == UnitContainer();
}

engine::Vec3 StateUnitBehaviour::DirectionToTarget() const {
  Unit* owner = UnitContainer();
  Unit* target = TargetUnit();
  const engine::Transform* model = owner ? owner->Model() : nullptr;
  // A self-target would give a zero delta, which has no direction. A missing target takes the same
  // way out, so the result can be used without testing for a target first.
  if (!owner || !target || target == owner) return model ? model->Forward() : engine::Vec3::Forward();
  // On the ground plane: models never pitch, so a target standing higher or
  // lower must still count as faced.
  const engine::Vec3 delta = target->UnitTransform().Position() - owner->UnitTransform().Position();
  return delta.Flat().Normalized();
}

// True also without a target, since DirectionToTarget then returns the model's own forward and the
// comparison is with itself. Without a model there is nothing to turn, so the unit counts as
// facing; a true result therefore does not prove that a target exists.
bool StateUnitBehaviour::FacesTarget() const {
  if (IsTargetSelf()) return true;
  const Unit* owner = UnitContainer();
  const engine::Transform* model = owner ? owner->Model() : nullptr;
  if (!model) return true;
  return IsFacingDirection(model->Forward(), DirectionToTarget());
}

bool StateUnitBehaviour::IsTargetMissingOrDead() const {
  const Unit* target = TargetUnit();
  if (!target) return true;
  const UnitHealth* health = target->Health();
  // A target that has no UnitHealth at all counts as present, because nothing can report it dead.
  return health && !health->IsAlive();
}

engine::PathAgent* StateUnitBehaviour::Agent() const {
  const Mover* mover = GetMover();
  return mover ? mover->AStarMover() : nullptr;
}

Faction* StateUnitBehaviour::OwnFaction() const {
  const Unit* owner = UnitContainer();
  return owner ? owner->GetFaction() : nullptr;
}

GameState::States StateUnitBehaviour::MatchState() const {
  const GameSettings* settings = GetSettings();
  const GameState* state = settings ? settings->gameState.Get() : nullptr;
  return state ? state->Current() : GameState::States::Game;
}

bool StateUnitBehaviour::IsTutorialMatch() const {
  const GameSettings* settings = GetSettings();
  const GameState* state = settings ? settings->gameState.Get() : nullptr;
  return state && state->IsTutorial();
}

float StateUnitBehaviour::FindEnemyFrequency() const {
  const GameSettings* settings = GetSettings();
  // Before setup has stored the settings, the default of a fresh GlobalSettings stands in, so a
  // periodic check still gets a period.
  return settings ? settings->Global.findEnemyFrequency : GlobalSettings{}.findEnemyFrequency;
}

float StateUnitBehaviour::CheckAttackRadiusFrequency() const {
  const GameSettings* settings = GetSettings();
  return settings ? settings->Global.checkAttackRadiusFrequency : GlobalSettings{}.checkAttackRadiusFrequency;
}

void StateUnitBehaviour::OnStrategyAttack() {
  if (!m_currentState || !Enabled()) return;  // not initialised, or dead
  if (MatchState() == GameState::States::GameEnded) return;  // the winners stand, whatever the toggle says
  // Aimed before the state change, so the new point is already in place when the moving state
  // enters, and also when a faction still held at idle returns early below.
  AimAtFactionTargetPoint();
  // A tap before the match starts only aims: the armies are released together.
  if (const Faction* faction = OwnFaction(); faction && faction->StayAtIdle) return;
  SetState(states.MovingAndSearchTargets());
}

void StateUnitBehaviour::OnDefenceAttack() {
  if (!m_currentState || !Enabled() || IsKing() || !HoldsDefenceLine()) return;
  if (MatchState() == GameState::States::GameEnded) return;
  AimAtFactionTargetPoint();
  // Before the match starts the unit stays put; once it may move, idle sends it to the line.
  if (const Faction* faction = OwnFaction(); faction && faction->StayAtIdle) return;
  SetState(states.MovingAndSearchTargets());
}

bool StateUnitBehaviour::HoldsDefenceLine() const {
  const Faction* faction = OwnFaction();
  return faction && faction->IsDefending() && faction->DefenceAnchor && !IsKing();
}

bool StateUnitBehaviour::IsAwayFromDefenceLine() const {
  constexpr float kHoldDistance = 2.5f;  // beyond the agents' stopping slack, so holding never flickers
  if (!HoldsDefenceLine()) return false;
  const Mover* mover = GetMover();
  const engine::Transform* target = mover ? mover->MovingTarget() : nullptr;
  // A unit 2 away gives 4, below 6.25, and is holding; one 3 away gives 9 and is away. Exactly 2.5
  // counts as away, and a unit with no moving target never does.
  return target && !IsPointClose(target->Position(), kHoldDistance);
}

// Without a unit, a faction or a setter this does nothing, and the callers go on to their state
// change with the old target point.
void StateUnitBehaviour::AimAtFactionTargetPoint() {
  Faction* faction = OwnFaction();
  FactionTargetPointSetter* setter = faction ? faction->TargetPointSetter.Get() : nullptr;
  if (Unit* owner = UnitContainer(); owner && setter) setter->SetUnitTargetPoint(*owner);
}

void StateUnitBehaviour::OnFactionWin(Faction&) {
  SetEnemyNull();
  Unit* owner = UnitContainer();
  Mover* mover = GetMover();
  // With the moving target on the unit's own spot, distance checks against it such as
  // IsAwayFromDefenceLine measure 0, so the old destination no longer draws the unit off.
  if (owner && mover && mover->MovingTarget()) mover->MovingTarget()->SetPosition(owner->UnitTransform().Position());
  SetState(states.Idle());
}

void StateUnitBehaviour::OnFactionDied(Faction&) {
  Unit* owner = UnitContainer();
  UnitHealth* health = owner ? owner->Health() : nullptr;
  // The damage equals all the health left and names the unit itself as its source, so the death
  // goes through UnitHealth like any other instead of being played here.
  if (health) health->ApplyDamage(health->CurrentHealth(), owner);
}

// This runs inside the health event that it then disconnects from, so the event has to bear a
// disconnect during its own call. Disabling also makes OnStrategyAttack and OnDefenceAttack return
// early, which keeps later orders from moving a dead unit.
void StateUnitBehaviour::OnDeath(Unit*) {
  if (UnitAnimator* unitAnimator = animator.Get()) unitAnimator->PlayDeathAnimation();
  // The running state is left as it is; its Exit runs at the next life's first SetState.
  SetEnabled(false);
  UnsubscribeLifeEvents();
}

}  // namespace game

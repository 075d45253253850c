/*
 * Moves a unit's body through its path agent, avoidance agent and collider, each reached through a
 * reference that is checked before use, so a body lacking one skips that part. Initialize binds
 * the unit for a life and must run before pushes, since liveness, resistance and the model to lift
 * come from it. A push is a routine that turns path following off, slides the collider and lifts
 * the model, then lands it and restores path following if the unit lives. Death turns the
 * collider, path following and avoidance off; OnDisable turns them on again.
 */
#include "game/units/Mover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Quat.h"
#include "engine/core/Time.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/CharacterCollider.h"
#include "engine/nav/DestinationFollower.h"
#include "engine/nav/PathAgent.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"

namespace game {
namespace {

constexpr float kStandOffset = 0.05f;  // units stand just above the plane
constexpr float kRiseShare = 0.33f;    // of a push's duration: the hop rises...
constexpr float kFallShare = 0.66f;    // ...and starts to fall from here

// Turns `current` towards `target` by at most `maxRadians`, keeping the length
// of `current`. Opposite directions turn about the vertical.
engine::Vec3 RotateTowards(engine::Vec3 current, engine::Vec3 target, float maxRadians) {
  const float length = current.Length();
  const engine::Vec3 from = current.Normalized();
  const engine::Vec3 to = target.Normalized();
  // A zero vector has no direction to turn from or to, so the current one is kept.
  if (length < 1e-6f || to.SqrLength() < 1e-12f) return current;
  // Rounding can take the dot product of two unit vectors just past 1, where acos returns NaN.
  const float cosAngle = std::clamp(engine::Vec3::Dot(from, to), -1.f, 1.f);
  const float angle = std::acos(cosAngle);
  // Snapping to the target prevents overshoot: at 2 radians per second and a 0.02 s frame the step
  // is 0.04, so a remaining 0.03 is finished at once.
  if (angle <= maxRadians) return to * length;
  engine::Vec3 axis = engine::Vec3::Cross(from, to);
  // The angle exceeds the step here, so a zero cross product means opposite directions, which
  // define no turning axis. Up serves as one unless `from` is itself vertical; then Right does, as
  // the axis must be perpendicular to `from`.
  if (axis.SqrLength() < 1e-12f) {
    axis = engine::Vec3::Cross(from, engine::Vec3::Up());
    axis = axis.SqrLength() < 1e-12f ? engine::Vec3::Right() : engine::Vec3::Up();
  }
  axis = axis.Normalized();
  // Rodrigues' rotation of `from` about an axis perpendicular to it.
  const engine::Vec3 turned = from * std::cos(maxRadians) + engine::Vec3::Cross(axis, from) * std::sin(maxRadians);
  return turned * length;
}

// The hop of a push: up over the first third, level, then down at the same rate.
float HopHeight(float t, float height, float riseEnd, float fallStart) {
  // The rise length is a divisor below, so a push without duration gets no hop.
  if (riseEnd <= 0.f) return 0.f;
  if (t < riseEnd) return height * (t / riseEnd);
  if (t < fallStart) return height;
  // The fall takes as long as the rise, 0.33 of the duration, so it ends at 0.99 and the clamp
  // holds zero after that. For height 5 over 1 s: 2.5 at 0.165 s, 5 at 0.5 s, 2.5 again at 0.825
  // s.
  return std::max(0.f, height - height * ((t - fallStart) / riseEnd));
}

}  // namespace

void Mover::Awake() {
  FindBodyParts();
  // The authored speed holds until Initialize replaces it with the unit's parameter.
  if (engine::PathAgent* agent = ai.Get()) agent->SetMaxSpeed(moveSpeed);
}

// The collider, agents and avoidance live on the parent object (the unit object).
void Mover::FindBodyParts() {
  engine::Transform* parent = GetTransform().Parent();
  if (!parent) return;
  engine::GameObject& body = parent->GetGameObject();
  // Only unset references are filled, so authored ones win and a second call keeps what the first
  // one found.
  if (!cc) cc = body.GetComponent<engine::CharacterCollider>();
  if (!rvo) rvo = body.GetComponent<engine::AvoidanceAgent>();
  if (!ai) ai = body.GetComponent<engine::PathAgent>();
  if (!destinationSetter) destinationSetter = body.GetComponent<engine::DestinationFollower>();
  // The sizes are read from the collider on each call, so Initialize discards values set through
  // SetColliderRadius and SetColliderHeight.
  if (engine::CharacterCollider* collider = cc.Get()) {
    m_colliderRadius = collider->Radius();
    m_colliderHeight = collider->Height();
  }
}

void Mover::Initialize(Unit& owner, engine::Transform& pushTarget) {
  // Repeated after Awake, which finds nothing if the object had no parent yet.
  FindBodyParts();
  unit = owner;
  transformToPush = pushTarget;
  m_pushRestPosition = pushTarget.LocalPosition();

  const engine::Transform* plane = SettingsLoader::GetSettings().Global.MainPlane.Get();
  constYPos = (plane ? plane->Position().y : 0.f) + kStandOffset;
  // This check reads `unit`, so it has to follow the assignment above. Without a main plane the
  // height is 0.05.
  if (OwnerAlive()) {
    engine::Transform& body = owner.UnitTransform();
    const engine::Vec3 p = body.Position();
    body.SetPosition({p.x, constYPos, p.z});
  }

  // The key is built from the unit's keyword: "archer" would read "archer_movSpeed".
  moveSpeed = SettingsLoader::Parameters().GetValue(owner.UnitKeyWord() + "_movSpeed", &GetGameObject());
  if (engine::PathAgent* agent = ai.Get()) agent->SetMaxSpeed(moveSpeed);

  if (UnitHealth* health = owner.Health()) {
    // OnUnitDied drops this connection, so each life has to connect anew.
    m_deathConnection = health->OnDiedFromUnit.Connect([this](Unit* killer) { OnUnitDied(killer); });
  }
  if (!rotationTransform) rotationTransform = owner.model;
  if (const Faction* faction = owner.GetFaction()) SetAvoidanceLayers(*faction);
  SetHighRVOPriority();
}

engine::LayerMask Mover::AvoidanceBit(int factionId) {
  // The remainder of a negative number is negative in C++, hence the second step: ID -3 gives -1,
  // then 31. IDs that differ by 32 share a bit.
  const int bit = ((factionId + 2) % 32 + 32) % 32;
  return engine::LayerMask{1} << bit;
}

// Units give way to their own side only: enemies are not avoided.
void Mover::SetAvoidanceLayers(const Faction& faction) {
  engine::AvoidanceAgent* agent = rvo.Get();
  if (!agent) return;
  const engine::LayerMask own = AvoidanceBit(faction.ID);
  // The unit's own bit is included, so units of one faction avoid each other too. Faction 1 with
  // ally 4 gets layer 8 and collides with 8 | 64 = 72.
  engine::LayerMask collides = own;
  for (int ally : faction.AlliesFactionsID) collides |= AvoidanceBit(ally);
  agent->SetLayer(own);
  agent->SetCollidesWith(collides);
}

void Mover::SetDestination(engine::Vec3 targetPos) {
  // The agent receives the destination even while this component is disabled; only the path
  // request is skipped then.
  if (engine::PathAgent* agent = ai.Get()) agent->SetDestination(targetPos);
  SearchPath();
}

void Mover::SearchPath() {
  if (!IsActiveAndEnabled()) return;
  if (engine::PathAgent* agent = ai.Get()) agent->SearchPath();
}

void Mover::Rotate(engine::Vec3 targetDirection) {
  engine::Transform* turning = rotationTransform.Get();
  if (!turning) return;
  const engine::Vec3 forward = turning->Forward();
  if (forward == targetDirection) return;
  const engine::Vec3 turned = RotateTowards(forward, targetDirection, rotationSpeed * engine::Time::DeltaTime());
  // Only x and z come from the turn. Keeping the old y stops a higher or lower target from adding
  // its height to the look direction.
  const engine::Vec3 look{turned.x, forward.y, turned.z};
  if (look.SqrLength() > 0.f) turning->SetRotation(engine::Quat::LookRotation(look));
}

void Mover::SetLowRVOPriority() {
  if (engine::AvoidanceAgent* agent = rvo.Get()) agent->SetPriority(lowRVOPriority);
}

void Mover::SetHighRVOPriority() {
  if (engine::AvoidanceAgent* agent = rvo.Get()) agent->SetPriority(highRvoPriority);
}

void Mover::DisableAstarMove() {
  if (engine::PathAgent* agent = ai.Get()) agent->SetEnabled(false);
}

void Mover::EnableAstarMove() {
  if (engine::PathAgent* agent = ai.Get()) agent->SetEnabled(true);
}

void Mover::SetAutoPathfSearchEnabled(bool isEnabled) {
  if (engine::PathAgent* agent = ai.Get()) agent->SetCanSearch(isEnabled);
}

void Mover::Move(engine::Vec3 normalizedDirection) {
  if (engine::CharacterCollider* collider = cc.Get()) collider->SimpleMove(normalizedDirection * moveSpeed);
}

float Mover::MoveSpeed() const {
  const engine::PathAgent* agent = ai.Get();
  return agent ? agent->MaxSpeed() : moveSpeed;
}

void Mover::SetMoveSpeed(float speed) {
  // With an agent the speed goes to the agent alone and moveSpeed keeps its value; without one the
  // field is the speed. MoveSpeed reads by the same rule.
  if (engine::PathAgent* agent = ai.Get()) {
    agent->SetMaxSpeed(speed);
  } else {
    moveSpeed = speed;
  }
}

void Mover::SetColliderRadius(float radius) { m_colliderRadius = radius; }

void Mover::SetColliderHeight(float height) { m_colliderHeight = height; }

bool Mover::OwnerAlive() const {
  const Unit* owner = unit.Get();
  // No unit counts as dead, while a unit without a health component counts as alive.
  if (!owner) return false;
  const UnitHealth* health = owner->Health();
  return !health || health->IsAlive();
}

float Mover::PushingResistance() const {
  const Unit* owner = unit.Get();
  const UnitHealth* health = owner ? owner->Health() : nullptr;
  // Without health there is no resistance, so the push acts in full.
  return health ? health->PushingResistance() : 0.f;
}

void Mover::Push(engine::Vec3 speed, float duration) {
  // A running push stops where it is; its lift carries into the new one.
  float carriedLift = 0.f;
  const bool interrupted = pushRoutine.IsRunning();
  // The rest position is not read again here: the model may be in the air, and taking that height
  // as rest would leave it hovering. The height above rest is carried over instead.
  if (interrupted) {
    pushRoutine.Stop();
    pushRoutine = {};
    if (const engine::Transform* model = transformToPush.Get()) {
      carriedLift = model->LocalPosition().y - m_pushRestPosition.y;
    }
  } else if (const engine::Transform* model = transformToPush.Get()) {
    m_pushRestPosition = model->LocalPosition();
  }
  const float resistance = PushingResistance();
  // At resistance 1 nothing of the push would remain, neither slide nor hop.
  if (!OwnerAlive() || resistance == 1.f || !IsActiveAndEnabled()) {
    // Immune, dead or off the field: an interrupted push still has to land.
    if (interrupted) {
      // Stopping the routine skipped its own ending, so the landing and the return of path
      // following are done here.
      EndPushAtRest();
      if (OwnerAlive()) EnableAstarMove();
    }
    return;
  }
  pushRoutine = StartRoutine(PushRoutine(speed, duration, resistance, carriedLift));
}

void Mover::EndPushAtRest() {
  if (engine::Transform* model = transformToPush.Get()) model->SetLocalPosition(m_pushRestPosition);
}

engine::Routine Mover::PushRoutine(engine::Vec3 velocity, float duration, float resistance, float carriedLift) {
  DisableAstarMove();
  // Resistance scales slide and hop alike: at 0.25, a speed of 10 for 0.4 s covers about 3 units
  // instead of 4, and a hop of 5 becomes 3.75.
  const float keep = 1.f - resistance;
  const engine::Vec3 step = velocity * keep;
  const float height = yPushDistance * keep;
  const float riseEnd = kRiseShare * duration;
  const float fallStart = kFallShare * duration;
  float t = 0.f;
  while (t < duration) {
    const float dt = engine::Time::DeltaTime();
    // The lift left by an interrupted push blends into this hop's rise.
    const float carried = riseEnd > 0.f ? carriedLift * std::max(0.f, 1.f - t / riseEnd) : 0.f;
    // The carried part fades to zero by the end of the rise, so the model does not jump when
    // pushes overlap. With 3 carried into a 1 s push of height 5, the lift starts at 3 and is 2.5
    // + 1.5 = 4 at 0.165 s.
    const float lift = HopHeight(t, height, riseEnd, fallStart) + carried;
    // A body killed mid-push stays where it fell; only the hop finishes.
    if (OwnerAlive()) {
      if (engine::CharacterCollider* collider = cc.Get()) collider->Move(step * dt);
    }
    if (engine::Transform* model = transformToPush.Get()) {
      model->SetLocalPosition(m_pushRestPosition + engine::Vec3{0.f, lift, 0.f});
    }
    t += dt;
    co_await engine::NextFrame{};
  }
  // Frames rarely end exactly on the duration, so the model is set to rest explicitly. With a
  // duration of zero the loop never runs and this alone lands a carried lift.
  EndPushAtRest();
  // A unit that died meanwhile keeps its path following off.
  if (OwnerAlive()) EnableAstarMove();
}

// A running push is not stopped here: its routine sees the dead owner, stops sliding the body and
// lets the hop finish.
void Mover::OnUnitDied(Unit* /*killer*/) {
  m_deathConnection.Disconnect();
  if (engine::CharacterCollider* collider = cc.Get()) collider->SetEnabled(false);
  DisableAstarMove();
  if (engine::AvoidanceAgent* agent = rvo.Get()) agent->SetEnabled(false);
}

void Mover::OnDisable() {
  // Back in the pool: a push cut short must not leave the model in the air.
  if (pushRoutine.IsRunning()) {
    pushRoutine = {};
    EndPushAtRest();
  }
  // Undoes what OnUnitDied switched off, so the next life starts with a working body.
  if (engine::CharacterCollider* collider = cc.Get()) collider->SetEnabled(true);
  EnableAstarMove();
  if (engine::AvoidanceAgent* agent = rvo.Get()) agent->SetEnabled(true);
}

}  // namespace game

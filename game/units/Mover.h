#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "engine/physics/LayerMask.h"
#include "game/units/IMoverComponent.h"

namespace engine {
class PathAgent;
class DestinationFollower;
class AvoidanceAgent;
class CharacterCollider;
}  // namespace engine

namespace game {

class Faction;
class Unit;

// Binds a unit to the navigation layer: destinations and path requests,
// limited-speed turning, avoidance priorities by faction, pushes, and all
// movement off at death. Its object is a child of the object that carries the
// unit's character collider, path agent and avoidance agent; `ai` and
// `destinationSetter` default to the ones found there.
class Mover : public engine::Component, public IMoverComponent {
 public:
  float moveSpeed = 8.f;
  float rotationSpeed = 2.f;  // radians per second
  float lowRVOPriority = 0.f;
  float highRvoPriority = 1.f;
  float yPushDistance = 5.f;
  int formationPriority = 50;
  int menuFormationPriority = 55;
  float distanceToOffAstar = 5.f;
  engine::Ref<engine::Transform> movingTarget;
  engine::Ref<engine::PathAgent> ai;
  engine::Ref<engine::DestinationFollower> destinationSetter;
  engine::Ref<engine::Transform> rotationTransform;  // the unit's model when unset

  // Binds the mover to a unit for a new life: height, speed, death, avoidance.
  void Initialize(Unit& owner, engine::Transform& transformToPush);
  // Sets the agent's destination and asks for a path at once.
  void SetDestination(engine::Vec3 targetPos);
  // Asks for a path to the current destination; nothing while this component is disabled.
  void SearchPath();
  // One frame of turning towards `targetDirection`, at most RotationSpeed() x frame time radians.
  void Rotate(engine::Vec3 targetDirection);
  void SetLowRVOPriority();
  void SetHighRVOPriority();
  void DisableAstarMove();
  void EnableAstarMove();
  void SetAutoPathfSearchEnabled(bool isEnabled);
  // One frame of walking at normalizedDirection x moveSpeed, along the ground.
  void Move(engine::Vec3 normalizedDirection);

  // IMoverComponent. MoveSpeed is the agent's maximum speed.
  float MoveSpeed() const override;
  void SetMoveSpeed(float speed) override;
  float RotationSpeed() const override { return rotationSpeed; }
  void SetRotationSpeed(float speed) override { rotationSpeed = speed; }
  float ColliderRadius() const override { return m_colliderRadius; }
  void SetColliderRadius(float radius) override;
  float ColliderHeight() const override { return m_colliderHeight; }
  void SetColliderHeight(float height) override;
  // A knock-back of speed x duration x (1 - pushing resistance), the model
  // hopping up to yPushDistance x (1 - resistance) meanwhile. A new push
  // replaces a running one from where it is. A dead unit is not pushed.
  void Push(engine::Vec3 speed, float duration) override;

  engine::PathAgent* AStarMover() const { return ai.Get(); }
  engine::DestinationFollower* DestinationSetter() const { return destinationSetter.Get(); }
  int MenuFormationPriority() const { return menuFormationPriority; }
  float DistanceToOffAstar() const { return distanceToOffAstar; }
  engine::Transform* MovingTarget() const { return movingTarget.Get(); }
  Unit* Owner() const { return unit.Get(); }
  float ConstYPos() const { return constYPos; }
  bool IsPushing() const { return pushRoutine.IsRunning(); }

  // The avoidance bit of a faction ID: 1 << ((ID + 2) mod 32).
  static engine::LayerMask AvoidanceBit(int factionId);

  void Awake() override;
  void OnDisable() override;

 private:
  void FindBodyParts();
  void SetAvoidanceLayers(const Faction& faction);
  void OnUnitDied(Unit* killer);
  bool OwnerAlive() const;
  float PushingResistance() const;
  void EndPushAtRest();
  engine::Routine PushRoutine(engine::Vec3 velocity, float duration, float resistance, float carriedLift);

  engine::Ref<Unit> unit;
  engine::Ref<engine::CharacterCollider> cc;
  engine::Ref<engine::AvoidanceAgent> rvo;
  engine::RoutineHandle pushRoutine;
  float constYPos = 0.f;
  engine::Ref<engine::Transform> transformToPush;
  engine::Vec3 m_pushRestPosition{};  // transformToPush's local position outside any push
  float m_colliderRadius = 0.5f;
  float m_colliderHeight = 2.f;
  engine::EventConnection m_deathConnection;
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "game/units/IMoverComponent.h"

namespace engine {
class PathAgent;
class DestinationFollower;
class AvoidanceAgent;
class CharacterCollider;
}  // namespace engine

namespace game {

class Unit;

// Binds a unit to the navigation layer: destinations and path requests,
// limited-speed turning, avoidance priorities by faction, pushes, and all
// movement off at death. Its object is a child of the object that carries the
// unit's character collider and avoidance agent.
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
  engine::Ref<engine::Transform> rotationTransform;

  void Initialize(Unit& owner, engine::Transform& transformToPush);
  void SetDestination(engine::Vec3 targetPos);
  void SearchPath();
  void Rotate(engine::Vec3 targetDirection);
  void SetLowRVOPriority();
  void SetHighRVOPriority();
  void DisableAstarMove();
  void EnableAstarMove();
  void SetAutoPathfSearchEnabled(bool isEnabled);
  void Move(engine::Vec3 normalizedDirection);

  // IMoverComponent
  float MoveSpeed() const override;
  void SetMoveSpeed(float speed) override;
  float RotationSpeed() const override { return rotationSpeed; }
  void SetRotationSpeed(float speed) override { rotationSpeed = speed; }
  float ColliderRadius() const override { return m_colliderRadius; }
  void SetColliderRadius(float radius) override;
  float ColliderHeight() const override { return m_colliderHeight; }
  void SetColliderHeight(float height) override;
  void Push(engine::Vec3 speed, float duration) override;

  engine::PathAgent* AStarMover() const { return ai.Get(); }
  engine::DestinationFollower* DestinationSetter() const { return destinationSetter.Get(); }
  int MenuFormationPriority() const { return menuFormationPriority; }
  float DistanceToOffAstar() const { return distanceToOffAstar; }
  engine::Transform* MovingTarget() const { return movingTarget.Get(); }

  void Awake() override;

 private:
  void OnUnitDied(Unit* killer);

  engine::Ref<Unit> unit;
  engine::Ref<engine::CharacterCollider> cc;
  engine::Ref<engine::AvoidanceAgent> rvo;
  engine::RoutineHandle pushRoutine;
  float constYPos = 0.f;
  engine::Ref<engine::Transform> transformToPush;
  float m_colliderRadius = 0.5f;
  float m_colliderHeight = 2.f;
  engine::EventConnection m_deathConnection;
};

}  // namespace game

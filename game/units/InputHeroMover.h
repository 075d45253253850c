#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "game/units/IMoverComponent.h"

namespace engine {
class CharacterCollider;
class Transform;
}  // namespace engine

namespace game {

class HeroBehaviour;

// Walks the hero by the stick: each physics step after new input, a step
// along its facing, then a turn towards the stick's direction. The stick's up
// (y) is the field's -x, its right (x) the field's +z, as the camera shows it.
class InputHeroMover : public engine::Component, public IMoverComponent {
 public:
  float moveSpeed = 4.f;
  float rotationSpeed = 0.25f;  // radians per physics step
  HeroBehaviour* Hero = nullptr;  // set by the behaviour, on the same unit
  engine::Vec2 Input{};

  // The stick's direction in the world.
  static engine::Vec3 WantedDirection(engine::Vec2 stick);

  void Start() override;
  void FixedUpdate() override;

  float MoveSpeed() const override { return moveSpeed; }
  void SetMoveSpeed(float speed) override { moveSpeed = speed; }
  float RotationSpeed() const override { return rotationSpeed; }
  void SetRotationSpeed(float speed) override { rotationSpeed = speed; }
  float ColliderRadius() const override { return m_colliderRadius; }
  void SetColliderRadius(float radius) override { m_colliderRadius = radius; }
  float ColliderHeight() const override { return m_colliderHeight; }
  void SetColliderHeight(float height) override { m_colliderHeight = height; }
  // The player's hero is not shoved about.
  void Push(engine::Vec3, float) override {}

 private:
  void TakeBody();
  void MoveBy(engine::Vec2 stick);

  engine::Ref<engine::CharacterCollider> m_cc;
  engine::Ref<engine::Transform> m_tr;
  float m_colliderRadius = 0.5f;
  float m_colliderHeight = 2.f;
};

}  // namespace game

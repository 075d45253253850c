/*
 * Holds a collider's local shape, joins the PhysicsWorld on enable, leaves it on disable and
 * passes shape changes on while registered.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

Collider::Collider(Kind kind) { m_shape.kind = kind; }

void Collider::SetTrigger(bool trigger) {
  if (m_trigger == trigger) return;
  m_trigger = trigger;
  ShapeChanged();
}

void Collider::SetCenter(Vec3 center) {
  m_shape.center = center;
  ShapeChanged();
}

int Collider::Layer() const { return GetGameObject().Layer(); }

Vec3 Collider::WorldCenter() const {
  // A registered collider answers from the world's synced shape; otherwise the transform is read
  // directly.
  if (PhysicsWorld* world = m_world.Get(); world && m_slot >= 0) return world->WorldShapeOf(*this).center;
  const Transform& t = GetTransform();
  return t.TransformPoint(m_shape.center);
}

RigidBody* Collider::AttachedRigidBody() const { return GetGameObject().GetComponent<RigidBody>(); }

void Collider::OnEnable() { PhysicsWorld::Join(*this); }

void Collider::OnDisable() { PhysicsWorld::Leave(*this); }

void Collider::ShapeChanged() {
  // Without a slot the change is merely stored.
  if (PhysicsWorld* world = m_world.Get(); world && m_slot >= 0) world->RefreshShape(*this);
}

}  // namespace engine

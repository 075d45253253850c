/*
 * Keeps a body's settings and velocity on the component and forwards them to the physics world
 * while the body has a slot there. A changed setting is stored first, then the world is asked to
 * refresh, so one made while disabled waits for the next enable.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Stays above zero because Bullet treats zero mass as static.
RigidBody::RigidBody(float mass) : m_mass(std::max(mass, 0.001f)) {}

void RigidBody::SetMass(float mass) {
  m_mass = std::max(mass, 0.001f);
  SettingsChanged();
}

void RigidBody::SetKinematic(bool kinematic) {
  if (m_kinematic == kinematic) return;
  m_kinematic = kinematic;
  SettingsChanged();
}

void RigidBody::SetUseGravity(bool useGravity) {
  m_useGravity = useGravity;
  SettingsChanged();
}

void RigidBody::SetFreezeRotation(bool freeze) {
  m_freezeRotation = freeze;
  SettingsChanged();
}

Vec3 RigidBody::Velocity() const {
  if (PhysicsWorld* world = m_world.Get(); world && m_slot >= 0) return world->BodyVelocity(*this);
  return m_velocity;
}

void RigidBody::SetVelocity(Vec3 velocity) {
  m_velocity = velocity;
  if (PhysicsWorld* world = m_world.Get(); world && m_slot >= 0) world->SetBodyVelocity(*this, velocity);
}

void RigidBody::OnEnable() { PhysicsWorld::Join(*this); }

void RigidBody::OnDisable() {
  // Must precede Leave(), which clears m_world and with it the way to the simulated value.
  if (m_world) m_velocity = Velocity();  // kept for the next enable
  PhysicsWorld::Leave(*this);
}

void RigidBody::SettingsChanged() {
  if (PhysicsWorld* world = m_world.Get(); world && m_slot >= 0) world->RefreshBody(*this);
}

}  // namespace engine

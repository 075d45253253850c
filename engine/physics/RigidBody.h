#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {

class PhysicsWorld;

// Puts its object under gravity and contacts, for the few things that fall
// (dropped blocks). The body takes its shape from the first enabled solid
// collider on the same object; without one it does not move. Each physics
// step it writes the object's world position and rotation; moving the object
// by hand teleports the body. A kinematic body leaves the simulation and just
// follows its transform like any collider. Contacts begin and end through
// ICollisionListener on the body's object and on the object touched.
class RigidBody : public Component {
 public:
  explicit RigidBody(float mass = 1.f);

  float Mass() const { return m_mass; }
  void SetMass(float mass);
  bool IsKinematic() const { return m_kinematic; }
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return m_useGravity; }
  void SetUseGravity(bool useGravity);
  // Keeps the body upright: contacts never turn it.
  bool FreezeRotation() const { return m_freezeRotation; }
  void SetFreezeRotation(bool freeze);
  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);

  int WorldSlot() const { return m_slot; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void SettingsChanged();

  float m_mass;
  bool m_kinematic = false;
  bool m_useGravity = true;
  bool m_freezeRotation = false;
  Vec3 m_velocity{};  // kept while the body is out of the simulation
  int m_slot = -1;
  Ref<PhysicsWorld> m_world;
};

}  // namespace engine

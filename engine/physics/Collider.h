#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/physics/internal/ColliderShape.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

// A physics shape on its object, on the object's layer. Registers with the
// engine's PhysicsWorld while enabled and follows its transform (synced before
// each batch of queries and each physics step). Scale applies: spheres by the
// largest axis, capsules by the largest of x/z (radius) and y (height), boxes
// per axis. Solid or trigger; triggers report overlaps to ITriggerListener
// components and are skipped by queries that ask so.
class Collider : public Component {
 public:
  using Kind = physics_internal::ShapeKind;

  Kind ShapeKind() const { return m_shape.kind; }
  bool IsTrigger() const { return m_trigger; }
  void SetTrigger(bool trigger);
  // Offset of the shape from the object's origin, in local space.
  Vec3 Center() const { return m_shape.center; }
  void SetCenter(Vec3 center);
  int Layer() const;
  // Centre of the shape in the world, as of the last sync.
  Vec3 WorldCenter() const;
  // The RigidBody on this collider's object, if any.
  RigidBody* AttachedRigidBody() const;

  // Engine bookkeeping: the collider's slot in its world, -1 when unregistered.
  int WorldSlot() const { return m_slot; }
  const physics_internal::LocalShape& LocalShape() const { return m_shape; }

 protected:
  explicit Collider(Kind kind);
  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override { ShapeChanged(); }
  // Subclasses call this after changing a dimension.
  void ShapeChanged();
  physics_internal::LocalShape& MutableShape() { return m_shape; }

 private:
  friend class PhysicsWorld;

  physics_internal::LocalShape m_shape;
  bool m_trigger = false;
  int m_slot = -1;
  Ref<PhysicsWorld> m_world;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Quat.h"
#include "engine/core/RefTarget.h"
#include "engine/core/Vec3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/BodySimulation.h"
#include "engine/physics/internal/ColliderRegistry.h"
#include "engine/physics/internal/LayerMatrix.h"
#include "engine/physics/internal/TriggerTracker.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class ITriggerListener;
class ICollisionListener;
class RigidBody;

// The physics of the running engine, added once with
// Engine::AddSystem<PhysicsWorld>() before any collider wakes.
//
// Queries take a layer mask (bit i = layer i) and a trigger choice; they see
// colliders where they stood at the last sync. The world syncs by itself at the
// first query of each frame, after anything registers, and at every physics
// step; call SyncTransforms() to see a move made earlier in the same frame.
// Results name colliders by pointer: valid while the collider lives.
// Queries allocate nothing, except the forms that return a new vector.
//
// Each physics step (Time::FixedDeltaTime) moves the rigid bodies, then
// reports contacts (ICollisionListener) and trigger overlaps (ITriggerListener).
class PhysicsWorld : public EngineSystem, public RefTarget {
 public:
  struct Settings {
    float cellSize = 4.f;  // broadphase cell, metres; about twice the widest moving collider
    Vec3 gravity{0.f, -9.81f, 0.f};
    bool queriesHitTriggers = true;
  };

  PhysicsWorld();
  explicit PhysicsWorld(const Settings& settings);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The running engine's physics world, or null.
  static PhysicsWorld* Find();

  // Overlaps. The vector forms clear and refill `results` (reusing its
  // capacity); the Into forms write at most buffer.size() colliders and return
  // how many they wrote; the Check forms say whether anything overlaps.
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                                       TriggerQuery triggers = TriggerQuery::UseGlobal);
  void OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results, LayerMask mask = kAllLayers,
                     TriggerQuery triggers = TriggerQuery::UseGlobal);
  int OverlapSphereInto(Vec3 center, float radius, std::span<Collider*> buffer, LayerMask mask = kAllLayers,
                        TriggerQuery triggers = TriggerQuery::UseGlobal);
  bool CheckSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                   TriggerQuery triggers = TriggerQuery::UseGlobal);

  // A capsule around the segment between the centres of its two end spheres.
  void OverlapCapsule(Vec3 point0, Vec3 point1, float radius, std::vector<Collider*>& results,
                      LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal);
  int OverlapCapsuleInto(Vec3 point0, Vec3 point1, float radius, std::span<Collider*> buffer,
                         LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal);
  bool CheckCapsule(Vec3 point0, Vec3 point1, float radius, LayerMask mask = kAllLayers,
                    TriggerQuery triggers = TriggerQuery::UseGlobal);

  void OverlapBox(Vec3 center, Vec3 halfExtents, std::vector<Collider*>& results, Quat rotation = {},
                  LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal);
  int OverlapBoxInto(Vec3 center, Vec3 halfExtents, std::span<Collider*> buffer, Quat rotation = {},
                     LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal);
  bool CheckBox(Vec3 center, Vec3 halfExtents, Quat rotation = {}, LayerMask mask = kAllLayers,
                TriggerQuery triggers = TriggerQuery::UseGlobal);

  // Nearest hit along a ray (direction need not be unit length). A collider
  // the ray starts inside is not hit.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask = kAllLayers,
               TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Whether anything on the mask blocks the segment from `from` to `to`.
  bool Linecast(Vec3 from, Vec3 to, LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Nearest collider met by a box moved along `direction`; one it overlaps at
  // the start is met at distance 0.
  bool BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit, float maxDistance, Quat rotation = {},
               LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal);

  // Every enabled collider on the mask, in no set order.
  void CollectColliders(std::vector<Collider*>& results, LayerMask mask = kAllLayers,
                        TriggerQuery triggers = TriggerQuery::Ignore);
  std::size_t ColliderCount() const { return static_cast<std::size_t>(m_registry.LiveCount()); }

  // Contacts and trigger overlaps happen only between layers that touch (all, by default).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) { m_layers.Set(layerA, layerB, !ignore); }
  bool LayersTouch(int layerA, int layerB) const { return m_layers.Touch(layerA, layerB); }
  bool QueriesHitTriggers() const { return m_settings.queriesHitTriggers; }
  void SetQueriesHitTriggers(bool hit) { m_settings.queriesHitTriggers = hit; }

  void SyncTransforms();
  // Tells the world that transforms moved, so the next query syncs first.
  void MarkTransformsChanged() { m_dirty = true; }

  void OnFrameBegin() override { m_dirty = true; }
  void OnFixedStep(float dt) override;

  // Component bookkeeping.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void RefreshShape(Collider& collider);
  void Register(RigidBody& body);
  void Unregister(RigidBody& body);
  void RefreshBody(RigidBody& body);
  Vec3 BodyVelocity(const RigidBody& body) const;
  void SetBodyVelocity(RigidBody& body, Vec3 velocity);
  const physics_internal::WorldShape& WorldShapeOf(const Collider& collider) const;
  static void ReportMissing(const GameObject& object);
  // The one way a collider or a rigid body joins the world as it is enabled,
  // and leaves it as it is disabled.
  template <class Member>
  static void Join(Member& member) {
    PhysicsWorld* world = Find();
    if (!world) {
      ReportMissing(member.GetGameObject());
      return;
    }
    member.m_world = world;
    world->Register(member);
  }
  template <class Member>
  static void Leave(Member& member) {
    if (PhysicsWorld* world = member.m_world.Get()) world->Unregister(member);
    member.m_world = nullptr;
  }

 private:
  using Aabb = physics_internal::Aabb;
  bool Hits(TriggerQuery triggers) const;
  // Skips the walk over every collider when no transform changed since the
  // last one: it would find every shape where it is.
  void EnsureSynced() {
    if (m_dirty) SyncIfMoved();
  }
  void SyncIfMoved();
  template <class Test, class Sink>
  void Overlap(const Aabb& box, LayerMask mask, TriggerQuery triggers, Test&& test, Sink&& sink);
  void DeliverTriggerEvents(std::vector<physics_internal::TriggerTracker::Event>& events, bool claim);
  void DeliverContacts(std::vector<physics_internal::BodySimulation::Contact>& contacts);
  void NotifyTrigger(GameObject& object, Collider& other, bool enter);
  void NotifyCollision(GameObject& object, Collider& other, Vec3 point, Vec3 normal, bool enter);
  void EndPairsOf(int slot);

  Settings m_settings;
  physics_internal::ColliderRegistry m_registry;
  physics_internal::LayerMatrix m_layers;
  physics_internal::TriggerTracker m_triggers;
  physics_internal::BodySimulation m_bodies;
  bool m_dirty = true;
  std::vector<physics_internal::TriggerTracker::Event> m_triggerEvents;
  std::vector<physics_internal::BodySimulation::Contact> m_contacts;
  std::vector<std::vector<Component*>> m_listenerScratch;  // one per nesting depth
  int m_notifyDepth = 0;
  std::vector<Collider*> m_colliderScratch;
};

}  // namespace engine

#pragma once
#include <memory>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/physics/internal/ColliderRegistry.h"
#include "engine/physics/internal/LayerMatrix.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btRigidBody;

namespace engine {
class Collider;
class GameObject;
class RigidBody;
}  // namespace engine

namespace engine::physics_internal {

// The falling bodies, in a Bullet dynamics world of their own. Colliders stay
// out of it until a body comes near: then a static copy ("mirror") of each
// nearby collider joins for as long as the body stays close, so the dynamics
// world never holds the thousands of moving unit colliders.
class BodySimulation {
 public:
  // A contact between collider `a` (a body's own collider) and collider `b`.
  struct Contact {
    int a;
    int b;
    Vec3 point;
    Vec3 normal;  // from b towards a
    bool enter;
  };

  explicit BodySimulation(Vec3 gravity);
  ~BodySimulation();
  BodySimulation(const BodySimulation&) = delete;
  BodySimulation& operator=(const BodySimulation&) = delete;

  int Add(RigidBody& body);
  void Remove(int slot, std::vector<Contact>& exits);
  // The body's settings, or the colliders of its object, changed.
  void Invalidate(int slot);
  void InvalidateObject(const GameObject& object);
  Vec3 Velocity(int slot) const;
  void SetVelocity(int slot, Vec3 velocity);

  // One fixed step. Moves the bodies' objects; appends contacts that began or ended.
  void Step(float dt, const ColliderRegistry& registry, const LayerMatrix& layers, std::vector<Contact>& contacts);
  void ColliderRemoved(int colliderSlot, std::vector<Contact>& exits);
  // Objects whose transforms the last step moved.
  const std::vector<GameObject*>& MovedObjects() const { return m_moved; }

 private:
  struct Body;
  struct Mirror;
  struct ContactKey {
    int a;
    int b;
    Vec3 point;
    Vec3 normal;
    bool operator<(const ContactKey& o) const { return a != o.a ? a < o.a : b < o.b; }
  };

  void Rebuild(Body& body, const ColliderRegistry& registry);
  void Detach(Body& body);
  void Teleport(Body& body);
  void RefreshMirrors(const ColliderRegistry& registry, const LayerMatrix& layers);
  bool HasSimulatedBody(const GameObject* object) const;
  void CollectContacts(std::vector<Contact>& contacts);
  void EndContactsWith(int colliderSlot, std::vector<Contact>& exits);

  std::unique_ptr<btCollisionConfiguration> m_config;
  std::unique_ptr<btCollisionDispatcher> m_dispatcher;
  std::unique_ptr<btBroadphaseInterface> m_broadphase;
  std::unique_ptr<btConstraintSolver> m_solver;
  std::unique_ptr<btOverlapFilterCallback> m_filter;
  std::unique_ptr<btDiscreteDynamicsWorld> m_world;
  std::vector<std::unique_ptr<Body>> m_bodies;  // by slot; null when free
  std::vector<std::unique_ptr<Mirror>> m_mirrors;
  std::vector<ContactKey> m_touching;  // sorted
  std::vector<ContactKey> m_nowTouching;
  std::vector<GameObject*> m_moved;
  std::vector<Collider*> m_colliderScratch;
  long long m_stepCount = 0;
};

}  // namespace engine::physics_internal

/*
 * Runs rigid bodies in a Bullet world and turns Bullet's contact points into begin and end events
 * between collider slots. Step() builds or teleports the bodies, mirrors nearby colliders as
 * static objects, steps Bullet once, writes the results to the transforms and compares the
 * touching pairs with those of the step before. Invalidate() only marks a body dirty; its Bullet
 * object is built in the next Step(). Bullet holds raw pointers to what Body and Mirror own, so
 * each object must leave the world before it is freed.
 */
#include "engine/physics/internal/BodySimulation.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine::physics_internal {
namespace {

// Stored in a Bullet object's user index to tell how to read user index 2: a slot in m_bodies for
// a body, a collider slot for a mirror.
constexpr int kBodyTag = 0;
constexpr int kMirrorTag = 1;
constexpr int kBodyGroup = 1;
constexpr int kMirrorGroup = 2;
// Bullet keeps contact points for shapes still slightly apart; a gap up to this size counts as
// touching.
constexpr float kTouchDistance = 0.01f;
constexpr float kMirrorReach = 0.5f;  // how far around a body colliders are mirrored, beyond its motion

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

std::unique_ptr<btCollisionShape> MakeShape(const WorldShape& s) {
  switch (s.kind) {
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius, 0.001f));
    case ShapeKind::Capsule:
      // Bullet's capsule height is the distance between the sphere centres: halfSegment 0.5 with
      // radius 0.3 gives height 1 and a total length of 1.6.
      return std::make_unique<btCapsuleShape>(std::max(s.radius, 0.001f), 2.f * s.halfSegment);
    case ShapeKind::Box:
      return std::make_unique<btBoxShape>(ToBt(s.halfExtents));
  }
  return nullptr;
}

btTransform ShapeTransform(const WorldShape& s) {
  // Only a box uses its rotation; a capsule stands along world Y, the axis of btCapsuleShape.
  const Quat r = s.kind == ShapeKind::Box ? s.rotation : Quat{};
  return btTransform(ToBt(r), ToBt(s.center));
}

// Leaves out centre and rotation, which reach a mirror through its transform and need no new
// Bullet shape.
bool SameShape(const WorldShape& a, const WorldShape& b) {
  return a.kind == b.kind && a.radius == b.radius && a.halfSegment == b.halfSegment && a.halfExtents == b.halfExtents;
}

// Bodies meet bodies and mirrors; mirrors never meet each other. Layers decide the rest.
struct LayerFilter final : btOverlapFilterCallback {
  const LayerMatrix* layers = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Both sides must accept: a body has group 1 and mask 3, a mirror group 2 and mask 1, so two
    // mirrors give 2 & 1 = 0 and are refused.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
      return false;
    }
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return !layers || layers->Touch(o0->getUserIndex3(), o1->getUserIndex3());
  }
};

}  // namespace

// One RigidBody component's slot. `body` is null while the component is kinematic, has no live
// solid collider or awaits its first build; `velocity` then holds the speed to start with. Members
// are destroyed in reverse order, so the Bullet body goes before the compound it uses, and the
// compound before its child.
struct BodySimulation::Body {
  RigidBody* component = nullptr;
  GameObject* object = nullptr;
  Transform* transform = nullptr;
  int sourceCollider = -1;
  std::unique_ptr<btCollisionShape> child;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  bool dirty = true;
  // The transform as the last step or rebuild left it; any difference means something else moved
  // the object.
  Vec3 writtenPosition{};
  Quat writtenRotation{};
  Vec3 velocity{};
};

// Static Bullet copy of a collider near a simulated body, one per collider slot however many
// bodies are near. `stamp` is the last step in which a body had it within reach.
struct BodySimulation::Mirror {
  int collider = -1;
  WorldShape shape;
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> object;
  long long stamp = 0;
};

BodySimulation::BodySimulation(Vec3 gravity)
    : m_config(std::make_unique<btDefaultCollisionConfiguration>()),
      m_dispatcher(std::make_unique<btCollisionDispatcher>(m_config.get())),
      m_broadphase(std::make_unique<btDbvtBroadphase>()),
      m_solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_filter(std::make_unique<LayerFilter>()),
      m_world(std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                        m_config.get())) {
  m_world->setGravity(ToBt(gravity));
  m_world->getPairCache()->setOverlapFilterCallback(m_filter.get());
}

BodySimulation::~BodySimulation() {
  for (auto& b : m_bodies) {
    if (b) Detach(*b);
  }
  for (auto& m : m_mirrors) m_world->removeCollisionObject(m->object.get());
}

// Reuses the first empty slot; the others never shift, because slots are kept as indices. The new
// body starts dirty, so Bullet first sees it in the next Step().
int BodySimulation::Add(RigidBody& component) {
  auto body = std::make_unique<Body>();
  body->component = &component;
  body->object = &component.GetGameObject();
  body->transform = &component.GetTransform();
  body->velocity = component.Velocity();
  for (std::size_t i = 0; i < m_bodies.size(); ++i) {
    if (!m_bodies[i]) {
      m_bodies[i] = std::move(body);
      return static_cast<int>(i);
    }
  }
  m_bodies.push_back(std::move(body));
  return static_cast<int>(m_bodies.size()) - 1;
}

void BodySimulation::Remove(int slot, std::vector<Contact>& exits) {
  if (slot < 0 || slot >= static_cast<int>(m_bodies.size()) || !m_bodies[static_cast<std::size_t>(slot)]) return;
  Body& body = *m_bodies[static_cast<std::size_t>(slot)];
  // Must come before Detach(), which resets sourceCollider to -1.
  if (body.sourceCollider >= 0) EndContactsWith(body.sourceCollider, exits);
  Detach(body);
  m_bodies[static_cast<std::size_t>(slot)].reset();
}

void BodySimulation::Invalidate(int slot) {
  if (slot >= 0 && slot < static_cast<int>(m_bodies.size()) && m_bodies[static_cast<std::size_t>(slot)]) {
    m_bodies[static_cast<std::size_t>(slot)]->dirty = true;
  }
}

void BodySimulation::InvalidateObject(const GameObject& object) {
  for (auto& b : m_bodies) {
    if (b && b->object == &object) b->dirty = true;
  }
}

// The slot must hold a body. While it is simulated Bullet has the current velocity, and the stored
// one may be out of date.
Vec3 BodySimulation::Velocity(int slot) const {
  const Body& b = *m_bodies[static_cast<std::size_t>(slot)];
  return b.body ? FromBt(b.body->getLinearVelocity()) : b.velocity;
}

void BodySimulation::SetVelocity(int slot, Vec3 velocity) {
  Body& b = *m_bodies[static_cast<std::size_t>(slot)];
  b.velocity = velocity;
  if (b.body) {
    b.body->setLinearVelocity(ToBt(velocity));
    // A sleeping body is not moved by Bullet, so it must be woken for the new velocity to show.
    b.body->activate(true);
  }
}

// Takes the body out of Bullet but keeps its slot and linear velocity, so a later Rebuild()
// carries on at the same speed. Spin is not kept.
void BodySimulation::Detach(Body& body) {
  if (body.body) {
    body.velocity = FromBt(body.body->getLinearVelocity());
    m_world->removeRigidBody(body.body.get());
  }
  body.body.reset();
  body.compound.reset();
  body.child.reset();
  body.sourceCollider = -1;
}

void BodySimulation::Rebuild(Body& body, const ColliderRegistry& registry) {
  // Cleared before the early returns, so a kinematic body or one without a solid collider is not
  // tried again every step but waits until it is marked dirty.
  body.dirty = false;
  Detach(body);
  const RigidBody& settings = *body.component;
  if (settings.IsKinematic()) return;
  m_colliderScratch.clear();
  body.object->GetComponents<Collider>(m_colliderScratch);
  auto source = std::find_if(m_colliderScratch.begin(), m_colliderScratch.end(),
                             [&](Collider* c) { return !c->IsTrigger() && registry.IsLive(c->WorldSlot()); });
  if (source == m_colliderScratch.end()) return;
  body.sourceCollider = (*source)->WorldSlot();
  const WorldShape& shape = registry.At(body.sourceCollider).world;

  const Vec3 position = body.transform->Position();
  const Quat rotation = body.transform->Rotation();
  // The shape is in world space, but the compound needs it relative to the object. With the object
  // unrotated at (0, 5, 0) and the shape's centre at (0, 6, 0), the child sits at (0, 1, 0). For a
  // capsule, toBody cancels the object's rotation, so it starts upright in the world.
  const Quat toBody = rotation.Inverse();
  const Quat childRotation = shape.kind == ShapeKind::Box ? toBody * shape.rotation : toBody;
  body.child = MakeShape(shape);
  body.compound = std::make_unique<btCompoundShape>();
  body.compound->addChildShape(btTransform(ToBt(childRotation), ToBt(toBody * (shape.center - position))),
                               body.child.get());

  btVector3 inertia(0, 0, 0);
  body.compound->calculateLocalInertia(settings.Mass(), inertia);
  btRigidBody::btRigidBodyConstructionInfo info(settings.Mass(), nullptr, body.compound.get(), inertia);
  info.m_startWorldTransform = btTransform(ToBt(rotation), ToBt(position));
  body.body = std::make_unique<btRigidBody>(info);
  // Body does not store its own slot, so it is found by address; the body must already be in
  // m_bodies.
  const int slot =
      static_cast<int>(std::find_if(m_bodies.begin(), m_bodies.end(), [&](const auto& b) { return b.get() == &body; }) -
                       m_bodies.begin());
  body.body->setUserIndex(kBodyTag);
  body.body->setUserIndex2(slot);
  body.body->setUserIndex3(body.object->Layer());
  if (settings.FreezeRotation()) body.body->setAngularFactor(0.f);
  // Must be set before addRigidBody(), which otherwise gives the body the world's gravity.
  if (!settings.UseGravity()) body.body->setFlags(body.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  m_world->addRigidBody(body.body.get(), kBodyGroup, kBodyGroup | kMirrorGroup);
  if (!settings.UseGravity()) body.body->setGravity(btVector3(0, 0, 0));
  body.body->setLinearVelocity(ToBt(body.velocity));
  body.writtenPosition = position;
  body.writtenRotation = rotation;
}

// Moves the Bullet body only if the transform differs from what was last written to it. Velocity
// is left alone, so a falling body keeps falling from its new place.
void BodySimulation::Teleport(Body& body) {
  const Vec3 position = body.transform->Position();
  const Quat rotation = body.transform->Rotation();
  if (position == body.writtenPosition && rotation == body.writtenRotation) return;
  body.body->setWorldTransform(btTransform(ToBt(rotation), ToBt(position)));
  body.body->activate(true);
  m_world->updateSingleAabb(body.body.get());
  body.writtenPosition = position;
  body.writtenRotation = rotation;
}

// Counts only bodies Bullet holds now, so the colliders of a kinematic body can still be mirrored.
bool BodySimulation::HasSimulatedBody(const GameObject* object) const {
  return std::any_of(m_bodies.begin(), m_bodies.end(),
                     [&](const auto& b) { return b && b->body && b->object == object; });
}

void BodySimulation::RefreshMirrors(const ColliderRegistry& registry, const LayerMatrix& layers) {
  ++m_stepCount;
  for (auto& b : m_bodies) {
    if (!b || !b->body) continue;
    btVector3 lo;
    btVector3 hi;
    b->body->getAabb(lo, hi);
    // Grows the box on both sides of each axis: at velocity (0, -10, 0) the reach is 10 * 0.05 +
    // 0.5 = 1 along y and 0.5 along x and z.
    const btVector3 reach =
        b->body->getLinearVelocity().absolute() * 0.05f + btVector3(kMirrorReach, kMirrorReach, kMirrorReach);
    const Aabb box{FromBt(lo - reach), FromBt(hi + reach)};
    registry.Visit(box, layers.Row(b->object->Layer()), false, [&](const ColliderRegistry::Entry& e, int slot) {
      // An object with a simulated body is already in Bullet; mirroring its colliders too would
      // make other bodies meet it twice.
      if (e.object == b->object || HasSimulatedBody(e.object)) return true;
      auto it = std::find_if(m_mirrors.begin(), m_mirrors.end(), [&](const auto& m) { return m->collider == slot; });
      if (it == m_mirrors.end()) {
        auto mirror = std::make_unique<Mirror>();
        mirror->collider = slot;
        m_mirrors.push_back(std::move(mirror));
        it = m_mirrors.end() - 1;
      }
      Mirror& m = **it;
      m.stamp = m_stepCount;
      // A new size needs a new Bullet shape and object; a mere move takes the cheaper branch
      // below.
      if (!m.object || !SameShape(m.shape, e.world)) {
        if (m.object) m_world->removeCollisionObject(m.object.get());
        m.shape = e.world;
        m.btShape = MakeShape(e.world);
        m.object = std::make_unique<btCollisionObject>();
        m.object->setCollisionShape(m.btShape.get());
        m.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        m.object->setUserIndex(kMirrorTag);
        m.object->setUserIndex2(slot);
        m.object->setUserIndex3(e.layer);
        m.object->setWorldTransform(ShapeTransform(e.world));
        m_world->addCollisionObject(m.object.get(), kMirrorGroup, kBodyGroup);
      } else {
        m.shape = e.world;
        m.object->setUserIndex3(e.layer);
        m.object->setWorldTransform(ShapeTransform(e.world));
        m_world->updateSingleAabb(m.object.get());
      }
      return true;
    });
  }
  // Drops mirrors no body reached in this step. With no simulated bodies left, that is all of
  // them.
  auto stale = std::remove_if(m_mirrors.begin(), m_mirrors.end(), [&](const std::unique_ptr<Mirror>& m) {
    if (m->stamp == m_stepCount) return false;
    if (m->object) m_world->removeCollisionObject(m->object.get());
    return true;
  });
  m_mirrors.erase(stale, m_mirrors.end());
}

void BodySimulation::Step(float dt, const ColliderRegistry& registry, const LayerMatrix& layers,
                          std::vector<Contact>& contacts) {
  // Set before bodies are added or pairs formed, since the filter lets all layers touch while this
  // is null.
  static_cast<LayerFilter*>(m_filter.get())->layers = &layers;
  m_moved.clear();
  bool any = false;
  for (auto& b : m_bodies) {
    if (!b) continue;
    if (b->dirty || (b->sourceCollider >= 0 && !registry.IsLive(b->sourceCollider))) {
      Rebuild(*b, registry);
    } else if (b->body) {
      Teleport(*b);
    }
    if (b->body) b->body->setUserIndex3(b->object->Layer());
    any = any || b->body;
  }
  // Comes after the rebuilds and teleports, because the search boxes come from where the bodies
  // now stand.
  RefreshMirrors(registry, layers);
  // With 0 substeps Bullet advances once by exactly dt, without splitting or interpolating it.
  if (any) m_world->stepSimulation(dt, 0);
  for (auto& b : m_bodies) {
    if (!b || !b->body) continue;
    const btTransform& t = b->body->getWorldTransform();
    b->transform->SetPosition(FromBt(t.getOrigin()));
    b->transform->SetRotation(FromBt(t.getRotation()));
    // Read back from the transform, not taken from Bullet: Teleport() compares exactly, and a
    // rounding difference would look like a move by hand.
    b->writtenPosition = b->transform->Position();
    b->writtenRotation = b->transform->Rotation();
    m_moved.push_back(b->object);
  }
  CollectContacts(contacts);
}

// Takes at most one point per manifold, then reports only the changes since the last step: a pair
// that goes on touching yields no event.
void BodySimulation::CollectContacts(std::vector<Contact>& contacts) {
  m_nowTouching.clear();
  auto colliderOf = [&](const btCollisionObject* o) {
    if (o->getUserIndex() == kMirrorTag) return o->getUserIndex2();
    const auto& b = m_bodies[static_cast<std::size_t>(o->getUserIndex2())];
    return b ? b->sourceCollider : -1;
  };
  const int manifolds = m_dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = m_dispatcher->getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > kTouchDistance) continue;
      int a = colliderOf(m->getBody0());
      int b = colliderOf(m->getBody1());
      Vec3 normal = FromBt(pt.m_normalWorldOnB);  // from body1 towards body0
      // `a` must be a body's collider; with two bodies, the lower slot.
      const bool aIsBody = m->getBody0()->getUserIndex() == kBodyTag;
      const bool bIsBody = m->getBody1()->getUserIndex() == kBodyTag;
      // Swapping the pair also flips the normal, so it points from b towards a either way. A
      // mirror of collider 3 met by a body with collider 7 becomes a = 7, b = 3.
      if ((!aIsBody && bIsBody) || (aIsBody && bIsBody && b < a)) {
        std::swap(a, b);
        normal = -normal;
      }
      if (a >= 0 && b >= 0) m_nowTouching.push_back({a, b, FromBt(pt.getPositionWorldOnB()), normal});
      break;
    }
  }
  std::sort(m_nowTouching.begin(), m_nowTouching.end());
  m_nowTouching.erase(std::unique(m_nowTouching.begin(), m_nowTouching.end(),
                                  [](const ContactKey& x, const ContactKey& y) { return x.a == y.a && x.b == y.b; }),
                      m_nowTouching.end());
  // Walks both sorted lists together. With (4,1), (4,2) before and (4,2), (4,3) now, (4,1) ends,
  // (4,2) is passed over and (4,3) begins.
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < m_touching.size() || j < m_nowTouching.size()) {
    if (j == m_nowTouching.size() || (i < m_touching.size() && m_touching[i] < m_nowTouching[j])) {
      contacts.push_back({m_touching[i].a, m_touching[i].b, m_touching[i].point, m_touching[i].normal, false});
      ++i;
    } else if (i == m_touching.size() || m_nowTouching[j] < m_touching[i]) {
      const ContactKey& k = m_nowTouching[j];
      contacts.push_back({k.a, k.b, k.point, k.normal, true});
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  m_touching.swap(m_nowTouching);
}

// Reports the ends at once and forgets the pairs, so the next step does not end them again.
// remove_if keeps the order of the rest, which CollectContacts() relies on.
void BodySimulation::EndContactsWith(int colliderSlot, std::vector<Contact>& exits) {
  auto ended = std::remove_if(m_touching.begin(), m_touching.end(), [&](const ContactKey& k) {
    if (k.a != colliderSlot && k.b != colliderSlot) return false;
    exits.push_back({k.a, k.b, k.point, k.normal, false});
    return true;
  });
  m_touching.erase(ended, m_touching.end());
}

// Ends the collider's contacts, then removes its mirror. A body shaped by it leaves Bullet but is
// marked dirty, so the next Step() looks for another solid collider on the object.
void BodySimulation::ColliderRemoved(int colliderSlot, std::vector<Contact>& exits) {
  EndContactsWith(colliderSlot, exits);
  auto it =
      std::find_if(m_mirrors.begin(), m_mirrors.end(), [&](const auto& m) { return m->collider == colliderSlot; });
  if (it != m_mirrors.end()) {
    if ((*it)->object) m_world->removeCollisionObject((*it)->object.get());
    m_mirrors.erase(it);
  }
  for (auto& b : m_bodies) {
    if (b && b->sourceCollider == colliderSlot) {
      Detach(*b);
      b->dirty = true;
    }
  }
}

}  // namespace engine::physics_internal

/*
 * Answers overlap and cast queries over the registered colliders, steps the bodies and tells
 * listeners about contacts and trigger overlaps. A query syncs first, lets the registry pick
 * candidates by bounds, layer and trigger rule, then runs the exact shape test on each. A fixed
 * step syncs, moves the bodies, refreshes their colliders, works out the trigger pairs and only
 * then calls listeners. Contacts and trigger events name colliders by registry slot, and as a
 * listener may remove colliders, the slots are checked again before each delivery.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/ShapeTests.h"

namespace engine {
namespace {

using physics_internal::Aabb;
using physics_internal::ColliderRegistry;
using physics_internal::ShapeHit;
using physics_internal::WorldShape;

constexpr float kFarthestRay = 1e5f;  // keeps an "infinite" ray's bounds finite

Aabb SphereBounds(Vec3 c, float r) { return {c - Vec3{r, r, r}, c + Vec3{r, r, r}}; }

Aabb Union(const Aabb& a, const Aabb& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

Aabb SegmentBounds(Vec3 a, Vec3 b, float pad) { return Union(SphereBounds(a, pad), SphereBounds(b, pad)); }

// Puts a query box in the same form as a collider's world shape, so that BoundsOf serves both.
WorldShape BoxShape(Vec3 center, Vec3 halfExtents, Quat rotation) {
  WorldShape box;
  box.kind = physics_internal::ShapeKind::Box;
  box.center = center;
  box.rotation = rotation;
  box.halfExtents = halfExtents;
  return box;
}

// Whether the segment origin + dir * [0, length] meets the box at all.
bool SegmentMeetsBounds(Vec3 origin, Vec3 dir, float length, const Aabb& box) {
  // t0 to t1 is the stretch of the segment inside all slabs seen so far. From x = 0 along +x, a
  // box from 4 to 6 narrows a length of 10 to 4..6, while a length of 3 leaves 4..3, a miss.
  float t0 = 0.f;
  float t1 = length;
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {dir.x, dir.y, dir.z};
  const float lo[3] = {box.min.x, box.min.y, box.min.z};
  const float hi[3] = {box.max.x, box.max.y, box.max.z};
  for (int i = 0; i < 3; ++i) {
    // Running parallel to this slab, the segment is inside it everywhere or nowhere; dividing by a
    // direction near zero would give infinities or NaN.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - o[i]) / d[i];
    float b = (hi[i] - o[i]) / d[i];
    // A negative direction meets the high face first.
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : PhysicsWorld(Settings{}) {}

PhysicsWorld::PhysicsWorld(const Settings& settings)
    : m_settings(settings), m_registry(settings.cellSize), m_bodies(settings.gravity) {}

PhysicsWorld::~PhysicsWorld() = default;

// Null when there is no engine or no PhysicsWorld was added to it, so callers must check.
PhysicsWorld* PhysicsWorld::Find() { return Engine::Exists() ? Engine::Get().GetSystem<PhysicsWorld>() : nullptr; }

void PhysicsWorld::ReportMissing(const GameObject& object) {
  Log::Error("Physics component ignored: no PhysicsWorld system was added to the engine", &object);
}

bool PhysicsWorld::Hits(TriggerQuery triggers) const {
  return triggers == TriggerQuery::Collide || (triggers == TriggerQuery::UseGlobal && m_settings.queriesHitTriggers);
}

void PhysicsWorld::SyncTransforms() {
  m_registry.Sync();
  m_dirty = false;
}

void PhysicsWorld::SyncIfMoved() {
  // With no recorded moves the full sync is skipped, yet the dirty mark is cleared all the same,
  // as the question has been answered.
  if (!m_registry.HasMoves()) {
    m_dirty = false;
    return;
  }
  SyncTransforms();
}

// ---- Overlaps --------------------------------------------------------------

template <class Test, class Sink>
void PhysicsWorld::Overlap(const Aabb& box, LayerMask mask, TriggerQuery triggers, Test&& test, Sink&& sink) {
  // Bounds and world shapes must be current before the visit, or colliders moved since the last
  // sync would be looked for in their old place.
  EnsureSynced();
  m_registry.Visit(box, mask, Hits(triggers), [&](const ColliderRegistry::Entry& e, int) {
    // Returning true goes on to the next candidate; a sink ends the visit by returning false.
    if (!test(e.world)) return true;
    return sink(e.collider);
  });
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask, TriggerQuery triggers) {
  std::vector<Collider*> results;
  OverlapSphere(center, radius, results, mask, triggers);
  return results;
}

void PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results, LayerMask mask,
                                 TriggerQuery triggers) {
  // The caller's vector is emptied but keeps its capacity, so reusing one across calls saves
  // allocations.
  results.clear();
  Overlap(
      SphereBounds(center, radius), mask, triggers,
      [&](const WorldShape& s) { return physics_internal::SphereOverlaps(center, radius, s); },
      [&](Collider* c) {
        results.push_back(c);
        return true;
      });
}

int PhysicsWorld::OverlapSphereInto(Vec3 center, float radius, std::span<Collider*> buffer, LayerMask mask,
                                    TriggerQuery triggers) {
  std::size_t count = 0;
  // The sink writes before it checks for room, so an empty buffer has to be turned away here.
  if (buffer.empty()) return 0;
  Overlap(
      SphereBounds(center, radius), mask, triggers,
      [&](const WorldShape& s) { return physics_internal::SphereOverlaps(center, radius, s); },
      [&](Collider* c) {
        buffer[count++] = c;
        // Stops as soon as the buffer is full: with room for 2, the second hit makes count 2 and
        // ends the visit. A result equal to the buffer's size may therefore mean that more
        // colliders overlap.
        return count < buffer.size();
      });
  return static_cast<int>(count);
}

bool PhysicsWorld::CheckSphere(Vec3 center, float radius, LayerMask mask, TriggerQuery triggers) {
  bool found = false;
  Overlap(
      SphereBounds(center, radius), mask, triggers,
      [&](const WorldShape& s) { return physics_internal::SphereOverlaps(center, radius, s); },
      [&](Collider*) {
        found = true;
        // One overlap settles the answer, so the visit ends there.
        return false;
      });
  return found;
}

void PhysicsWorld::OverlapCapsule(Vec3 point0, Vec3 point1, float radius, std::vector<Collider*>& results,
                                  LayerMask mask, TriggerQuery triggers) {
  results.clear();
  Overlap(
      SegmentBounds(point0, point1, radius), mask, triggers,
      [&](const WorldShape& s) { return physics_internal::CapsuleOverlaps(point0, point1, radius, s); },
      [&](Collider* c) {
        results.push_back(c);
        return true;
      });
}

int PhysicsWorld::OverlapCapsuleInto(Vec3 point0, Vec3 point1, float radius, std::span<Collider*> buffer,
                                     LayerMask mask, TriggerQuery triggers) {
  std::size_t count = 0;
  if (buffer.empty()) return 0;
  Overlap(
      SegmentBounds(point0, point1, radius), mask, triggers,
      [&](const WorldShape& s) { return physics_internal::CapsuleOverlaps(point0, point1, radius, s); },
      [&](Collider* c) {
        buffer[count++] = c;
        return count < buffer.size();
      });
  return static_cast<int>(count);
}

bool PhysicsWorld::CheckCapsule(Vec3 point0, Vec3 point1, float radius, LayerMask mask, TriggerQuery triggers) {
  bool found = false;
  Overlap(
      SegmentBounds(point0, point1, radius), mask, triggers,
      [&](const WorldShape& s) { return physics_internal::CapsuleOverlaps(point0, point1, radius, s); },
      [&](Collider*) {
        found = true;
        return false;
      });
  return found;
}

void PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, std::vector<Collider*>& results, Quat rotation,
                              LayerMask mask, TriggerQuery triggers) {
  results.clear();
  // The box's upright bounds pick the candidates. They are larger than a tilted box, so
  // BoxOverlaps still has to test the turned box itself.
  const WorldShape box = BoxShape(center, halfExtents, rotation);
  Overlap(
      physics_internal::BoundsOf(box), mask, triggers,
      [&](const WorldShape& s) { return physics_internal::BoxOverlaps(center, halfExtents, rotation, s); },
      [&](Collider* c) {
        results.push_back(c);
        return true;
      });
}

int PhysicsWorld::OverlapBoxInto(Vec3 center, Vec3 halfExtents, std::span<Collider*> buffer, Quat rotation,
                                 LayerMask mask, TriggerQuery triggers) {
  std::size_t count = 0;
  if (buffer.empty()) return 0;
  const WorldShape box = BoxShape(center, halfExtents, rotation);
  Overlap(
      physics_internal::BoundsOf(box), mask, triggers,
      [&](const WorldShape& s) { return physics_internal::BoxOverlaps(center, halfExtents, rotation, s); },
      [&](Collider* c) {
        buffer[count++] = c;
        return count < buffer.size();
      });
  return static_cast<int>(count);
}

bool PhysicsWorld::CheckBox(Vec3 center, Vec3 halfExtents, Quat rotation, LayerMask mask, TriggerQuery triggers) {
  bool found = false;
  const WorldShape box = BoxShape(center, halfExtents, rotation);
  Overlap(
      physics_internal::BoundsOf(box), mask, triggers,
      [&](const WorldShape& s) { return physics_internal::BoxOverlaps(center, halfExtents, rotation, s); },
      [&](Collider*) {
        found = true;
        return false;
      });
  return found;
}

// ---- Casts -----------------------------------------------------------------

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           TriggerQuery triggers) {
  const Vec3 dir = direction.Normalized();
  // A unit vector has a squared length of 1, so less than 0.5 means there was no usable direction.
  // The negated comparison also turns away a NaN distance.
  if (dir.SqrLength() < 0.5f || !(maxDistance > 0.f)) return false;
  const float reach = std::min(maxDistance, kFarthestRay);
  EnsureSynced();
  // Starting at infinity makes the final comparison with reach false when nothing was hit; hit is
  // then left untouched.
  float best = std::numeric_limits<float>::infinity();
  m_registry.Visit(
      SegmentBounds(origin, origin + dir * reach, 0.f), mask, Hits(triggers),
      [&](const ColliderRegistry::Entry& e, int) {
        // The ray shrinks to the nearest hit so far: after one at distance 4, colliders whose
        // bounds begin farther away are dropped without the exact test.
        if (!SegmentMeetsBounds(origin, dir, std::min(reach, best), e.bounds)) return true;
        ShapeHit h;
        // Of two hits at the same distance the one visited first stays.
        if (physics_internal::RayHits(origin, dir, std::min(reach, best), e.world, h) && h.distance < best) {
          best = h.distance;
          hit = {e.collider, h.point, h.normal, h.distance};
        }
        return true;
      });
  return best <= reach;
}

bool PhysicsWorld::Linecast(Vec3 from, Vec3 to, LayerMask mask, TriggerQuery triggers) {
  const Vec3 delta = to - from;
  const float length = delta.Length();
  // A segment this short has no dependable direction to divide out, and counts as unblocked.
  if (length < 1e-6f) return false;
  const Vec3 dir = delta / length;
  EnsureSynced();
  bool blocked = false;
  m_registry.Visit(SegmentBounds(from, to, 0.f), mask, Hits(triggers), [&](const ColliderRegistry::Entry& e, int) {
    if (!SegmentMeetsBounds(from, dir, length, e.bounds)) return true;
    ShapeHit h;
    // Whatever is in the way will do, not the nearest, so the first hit ends the visit.
    blocked = physics_internal::RayHits(from, dir, length, e.world, h);
    return !blocked;
  });
  return blocked;
}

bool PhysicsWorld::BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit, float maxDistance,
                           Quat rotation, LayerMask mask, TriggerQuery triggers) {
  const Vec3 dir = direction.Normalized();
  // A distance of zero is allowed here, unlike in Raycast, and tests the box where it stands.
  if (dir.SqrLength() < 0.5f || !(maxDistance >= 0.f)) return false;
  const float reach = std::min(maxDistance, kFarthestRay);
  EnsureSynced();
  const Aabb start = physics_internal::BoundsOf(BoxShape(center, halfExtents, rotation));
  const Aabb end = physics_internal::BoundsOf(BoxShape(center + dir * reach, halfExtents, rotation));
  float best = std::numeric_limits<float>::infinity();
  // The box moves in a straight line without turning, so the union of its first and last bounds
  // covers the whole sweep.
  m_registry.Visit(Union(start, end), mask, Hits(triggers), [&](const ColliderRegistry::Entry& e, int) {
    ShapeHit h;
    if (physics_internal::BoxSweepHits(center, halfExtents, rotation, dir, reach, e.world, h) && h.distance < best) {
      best = h.distance;
      hit = {e.collider, h.point, h.normal, h.distance};
    }
    return true;
  });
  return best <= reach;
}

void PhysicsWorld::CollectColliders(std::vector<Collider*>& results, LayerMask mask, TriggerQuery triggers) {
  results.clear();
  EnsureSynced();
  const bool withTriggers = Hits(triggers);
  for (int slot = 0; slot < m_registry.SlotCount(); ++slot) {
    const auto& e = m_registry.At(slot);
    // Free slots have no collider and are passed over; the results follow slot order.
    if (e.collider && LayerInMask(e.layer, mask) && (!e.trigger || withTriggers)) results.push_back(e.collider);
  }
}

// ---- Step ------------------------------------------------------------------

void PhysicsWorld::OnFixedStep(float dt) {
  // Released before this step gathers contacts and events, since those hold slot numbers until
  // they are delivered.
  m_registry.ReleaseRemoved();
  SyncIfMoved();
  m_contacts.clear();
  m_bodies.Step(dt, m_registry, m_layers, m_contacts);
  for (GameObject* moved : m_bodies.MovedObjects()) {
    // The step has moved these objects, so their colliders are placed anew before the trigger
    // pass; otherwise it would compare last step's positions.
    m_colliderScratch.clear();
    moved->GetComponents<Collider>(m_colliderScratch);
    for (Collider* c : m_colliderScratch) m_registry.Refresh(c->WorldSlot());
  }
  m_triggerEvents.clear();
  m_triggers.Step(m_registry, m_layers, m_triggerEvents);
  // Listeners run only after both simulations are done, so that game code can't change colliders
  // or bodies in the middle of a pass.
  DeliverContacts(m_contacts);
  DeliverTriggerEvents(m_triggerEvents, true);
  m_dirty = true;  // listeners may have moved things
}

void PhysicsWorld::DeliverTriggerEvents(std::vector<physics_internal::TriggerTracker::Event>& events, bool claim) {
  for (std::size_t i = 0; i < events.size(); ++i) {
    // An index and a copy stay valid even if a listener's call makes the vector grow; a reference
    // would not.
    const auto event = events[i];
    // A listener called for an earlier event may have removed either collider.
    if (!m_registry.IsLive(event.trigger) || !m_registry.IsLive(event.other)) continue;
    // Events from the step have waited while other listeners ran, so the tracker must still grant
    // them. EndPairsOf passes false, as its exits were taken from the tracker just before.
    if (claim && !m_triggers.Claim(event)) continue;
    Ref<Collider> trigger(m_registry.At(event.trigger).collider);
    Ref<Collider> other(m_registry.At(event.other).collider);
    NotifyTrigger(trigger->GetGameObject(), *other, event.enter);
    // The first call may have destroyed either collider; the Refs then read as null and the second
    // side is not told.
    if (trigger && other) NotifyTrigger(other->GetGameObject(), *trigger, event.enter);
  }
}

void PhysicsWorld::DeliverContacts(std::vector<physics_internal::BodySimulation::Contact>& contacts) {
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    const auto c = contacts[i];
    if (!m_registry.IsLive(c.a) || !m_registry.IsLive(c.b)) continue;
    Ref<Collider> a(m_registry.At(c.a).collider);
    Ref<Collider> b(m_registry.At(c.b).collider);
    NotifyCollision(a->GetGameObject(), *b, c.point, c.normal, c.enter);
    // Listeners expect the normal to point from the other collider towards themselves. As given it
    // points from b to a, so b's side gets it reversed.
    if (a && b) NotifyCollision(b->GetGameObject(), *a, c.point, -c.normal, c.enter);
  }
}

void PhysicsWorld::NotifyTrigger(GameObject& object, Collider& other, bool enter) {
  // A listener that disables a collider causes exits to be delivered at once, which lands here
  // again. Each depth has its own list, so the inner call fills list 1 while the outer one is
  // still walking list 0.
  const auto depth = static_cast<std::size_t>(m_notifyDepth);
  if (m_listenerScratch.size() <= depth) m_listenerScratch.resize(depth + 1);
  m_listenerScratch[depth].clear();
  object.GetComponents<Component>(m_listenerScratch[depth]);
  ++m_notifyDepth;
  // Looks the list up by depth on every turn: a nested call may resize the outer vector, which
  // would leave a reference to this list dangling.
  for (std::size_t i = 0; i < m_listenerScratch[depth].size(); ++i) {
    Component* c = m_listenerScratch[depth][i];
    // Asked right before each call, because an earlier listener may have switched this component
    // off.
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* listener = dynamic_cast<ITriggerListener*>(c)) {
      if (enter) {
        listener->OnTriggerEnter(other);
      } else {
        listener->OnTriggerExit(other);
      }
    }
  }
  --m_notifyDepth;
}

void PhysicsWorld::NotifyCollision(GameObject& object, Collider& other, Vec3 point, Vec3 normal, bool enter) {
  const auto depth = static_cast<std::size_t>(m_notifyDepth);
  if (m_listenerScratch.size() <= depth) m_listenerScratch.resize(depth + 1);
  m_listenerScratch[depth].clear();
  object.GetComponents<Component>(m_listenerScratch[depth]);
  // The layer is read once, ahead of the calls, so all listeners on this object see the same value
  // even if one of them changes it.
  const Collision collision{other, other.Layer(), point, normal};
  ++m_notifyDepth;
  for (std::size_t i = 0; i < m_listenerScratch[depth].size(); ++i) {
    Component* c = m_listenerScratch[depth][i];
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* listener = dynamic_cast<ICollisionListener*>(c)) {
      if (enter) {
        listener->OnCollisionEnter(collision);
      } else {
        listener->OnCollisionExit(collision);
      }
    }
  }
  --m_notifyDepth;
}

// ---- Registration ----------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
  // A second registration would give the collider two slots, so it is ignored.
  if (collider.m_slot >= 0) return;
  const int slot = m_registry.Add(collider);
  collider.m_slot = slot;
  // The tracker goes by the same slot number as the registry and has to learn the collider's role
  // before the next trigger pass.
  m_triggers.SetTrigger(slot, collider.IsTrigger());
  // Placed as it registered: the others keep the frame's sync, so units
  // summoned one after another do not each walk every collider.
  m_bodies.InvalidateObject(collider.GetGameObject());
}

// Ends, and reports at once, every trigger overlap and contact of a slot.
void PhysicsWorld::EndPairsOf(int slot) {
  // Local lists, not the step's members: this can run from a listener while those are still being
  // delivered.
  std::vector<physics_internal::TriggerTracker::Event> exits;
  std::vector<physics_internal::BodySimulation::Contact> ended;
  m_triggers.RemoveSlot(slot, exits);
  m_bodies.ColliderRemoved(slot, ended);
  // Both trackers have let go of the slot by now, so a listener that reacts to an exit finds the
  // pairs already ended.
  DeliverContacts(ended);
  DeliverTriggerEvents(exits, false);
}

void PhysicsWorld::Unregister(Collider& collider) {
  const int slot = collider.m_slot;
  if (slot < 0) return;
  // Must come before Remove, because the deliveries check that the slot is live and fetch its
  // collider from the registry.
  EndPairsOf(slot);
  m_registry.Remove(slot);
  collider.m_slot = -1;
  m_bodies.InvalidateObject(collider.GetGameObject());
}

void PhysicsWorld::RefreshShape(Collider& collider) {
  const int slot = collider.m_slot;
  if (!m_registry.IsLive(slot)) return;
  // Compared before Refresh, while the entry still has the old role. Contacts and overlaps made
  // under that role end first, and only then is the slot tracked under the new one.
  if (m_registry.At(slot).trigger != collider.IsTrigger()) {
    EndPairsOf(slot);
    m_triggers.SetTrigger(slot, collider.IsTrigger());
  }
  m_registry.Refresh(slot);
  m_bodies.InvalidateObject(collider.GetGameObject());
}

void PhysicsWorld::Register(RigidBody& body) {
  if (body.m_slot >= 0) return;
  body.m_slot = m_bodies.Add(body);
}

void PhysicsWorld::Unregister(RigidBody& body) {
  if (body.m_slot < 0) return;
  std::vector<physics_internal::BodySimulation::Contact> ended;
  m_bodies.Remove(body.m_slot, ended);
  // Cleared before the contacts are delivered, so a listener that unregisters the same body again
  // returns at once. Colliders are different: theirs must stay registered while exits go out.
  body.m_slot = -1;
  DeliverContacts(ended);
}

void PhysicsWorld::RefreshBody(RigidBody& body) { m_bodies.Invalidate(body.m_slot); }

Vec3 PhysicsWorld::BodyVelocity(const RigidBody& body) const { return m_bodies.Velocity(body.m_slot); }

void PhysicsWorld::SetBodyVelocity(RigidBody& body, Vec3 velocity) { m_bodies.SetVelocity(body.m_slot, velocity); }

const physics_internal::WorldShape& PhysicsWorld::WorldShapeOf(const Collider& collider) const {
  // The slot isn't checked here; Collider::WorldCenter makes sure it is not negative before
  // asking.
  return m_registry.At(collider.m_slot).world;
}

}  // namespace engine

/*
 * Keeps three views of the colliders in step: full entries by slot, small probes that queries
 * filter on, and a spatial grid holding the bounds. Add and Refresh take shape, flags and pose
 * from the collider itself, while Sync handles only the slots gathered in m_moved and places again
 * those whose pose really differs. Each of these works out the world shape first, then its bounds,
 * and then passes the bounds to the probe and the grid. A removed slot waits in m_removed until
 * ReleaseRemoved makes it available to Add.
 */
#include "engine/physics/internal/ColliderRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/internal/Prefetch.h"
#include "engine/physics/Collider.h"

namespace engine::physics_internal {

ColliderRegistry::ColliderRegistry(float cellSize) : m_grid(cellSize) {}

ColliderRegistry::~ColliderRegistry() = default;

int ColliderRegistry::Add(Collider& collider) {
  int slot;
  if (!m_free.empty()) {
    slot = m_free.back();
    m_free.pop_back();
  } else {
    // Entries and probes grow together, so one slot number indexes both.
    slot = static_cast<int>(m_entries.size());
    m_entries.emplace_back();
    m_probes.emplace_back();
  }
  Entry& e = At(slot);
  e.collider = &collider;
  e.object = &collider.GetGameObject();
  Transform& transform = collider.GetTransform();
  e.poses = &transform.Poses();
  e.pose = transform.Handle();
  e.local = collider.LocalShape();
  e.trigger = collider.IsTrigger();
  e.layer = e.object->Layer();
  Place(e);
  MirrorProbe(slot);
  m_grid.Insert(slot, e.bounds);
  e.poses->Watch(transform, m_moved, slot);
  ++m_live;
  return slot;
}

void ColliderRegistry::Remove(int slot) {
  if (!IsLive(slot)) return;
  m_grid.Remove(slot);
  // The entry still holds the pose handle needed to stop watching, so this comes before the reset
  // below. A handle that no longer resolves leaves no transform to unwatch.
  const Entry& e = At(slot);
  if (Transform* t = e.poses->Resolve(e.pose)) e.poses->Unwatch(*t, m_moved, slot);
  At(slot) = Entry{};
  MirrorProbe(slot);
  m_removed.push_back(slot);
  --m_live;
}

void ColliderRegistry::ReleaseRemoved() {
  m_free.insert(m_free.end(), m_removed.begin(), m_removed.end());
  m_removed.clear();
}

void ColliderRegistry::Refresh(int slot) {
  if (!IsLive(slot)) return;
  Entry& e = At(slot);
  e.local = e.collider->LocalShape();
  e.trigger = e.collider->IsTrigger();
  e.layer = e.object->Layer();
  Place(e);
  MirrorProbe(slot);
  m_grid.Move(slot, e.bounds);
}

// Has to run after a change to an entry's bounds, layer or trigger flag, because Visit rejects on
// the probe alone.
void ColliderRegistry::MirrorProbe(int slot) {
  const Entry& e = At(slot);
  m_probes[static_cast<std::size_t>(slot)] = {e.bounds, e.layer, e.trigger};
}

// If the pose has ended, ReadPose leaves its outputs untouched and the shape is built at the last
// known position, rotation and scale.
void ColliderRegistry::Place(Entry& e) {
  ReadPose(e, e.position, e.rotation, e.scale);
  e.world = PlaceShape(e.local, e.position, e.rotation, e.scale);
  e.bounds = BoundsOf(e.world);
}

bool ColliderRegistry::ReadPose(const Entry& e, Vec3& position, Quat& rotation, Vec3& scale) {
  const Transform* t = e.poses->Resolve(e.pose);
  if (!t) return false;
  t->WorldPose(position, rotation, scale);
  return true;
}

// In slot order, so the grid's cells list their entries the same way
// whatever order the moves came in.
void ColliderRegistry::Sync() {
  if (m_moved.Empty()) return;
  m_syncOrder.assign(m_moved.Ids().begin(), m_moved.Ids().end());
  m_moved.Clear();
  // Mostly in order already: the crowd writes agents back in registration order.
  if (!std::is_sorted(m_syncOrder.begin(), m_syncOrder.end())) std::sort(m_syncOrder.begin(), m_syncOrder.end());
  const std::size_t count = m_syncOrder.size();
  for (std::size_t i = 0; i < count; ++i) {
    FetchAhead(i, count);
    // A listed slot may have been emptied since its move was recorded, hence the check.
    if (IsLive(m_syncOrder[i])) SyncEntry(m_syncOrder[i]);
  }
}

// With thousands of units the walk waits on memory: ask for a transform well
// ahead, and for its parent once the transform has arrived.
void ColliderRegistry::FetchAhead(std::size_t i, std::size_t count) const {
  constexpr std::size_t kTransformAhead = 16;
  constexpr std::size_t kParentAhead = 8;
  if (i + kTransformAhead < count && IsLive(m_syncOrder[i + kTransformAhead])) {
    const Entry& e = At(m_syncOrder[i + kTransformAhead]);
    core_internal::PrefetchPose(e.poses->Resolve(e.pose));
  }
  if (i + kParentAhead < count && IsLive(m_syncOrder[i + kParentAhead])) {
    const Entry& e = At(m_syncOrder[i + kParentAhead]);
    if (const Transform* t = e.poses->Resolve(e.pose)) core_internal::PrefetchPose(t->Parent());
  }
}

void ColliderRegistry::SyncEntry(int slot) {
  Entry& e = m_entries[static_cast<std::size_t>(slot)];
  Vec3 p, s;
  Quat r;
  if (!ReadPose(e, p, r, s)) return;
  // An unchanged pose needs no new shape and no grid move.
  if (p == e.position && r == e.rotation && s == e.scale) return;
  e.position = p;
  e.rotation = r;
  e.scale = s;
  e.world = PlaceShape(e.local, p, r, s);
  e.bounds = BoundsOf(e.world);
  // Layer and trigger flag don't depend on the pose, so only the bounds are copied.
  m_probes[static_cast<std::size_t>(slot)].bounds = e.bounds;
  m_grid.Move(slot, e.bounds);
}

}  // namespace engine::physics_internal

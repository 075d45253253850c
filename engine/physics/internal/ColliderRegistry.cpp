#include "engine/physics/internal/ColliderRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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
    slot = static_cast<int>(m_entries.size());
    m_entries.emplace_back();
  }
  Entry& e = At(slot);
  e.collider = &collider;
  e.object = &collider.GetGameObject();
  e.transform = &collider.GetTransform();
  e.poses = &e.transform->Poses();
  e.pose = e.transform->Pose();
  e.local = collider.LocalShape();
  e.trigger = collider.IsTrigger();
  e.layer = e.object->Layer();
  Place(e);
  m_grid.Insert(slot, e.bounds);
  e.poses->Watch(e.pose.slot, m_moved, slot);
  ++m_live;
  return slot;
}

void ColliderRegistry::Remove(int slot) {
  if (!IsLive(slot)) return;
  m_grid.Remove(slot);
  const Transform& t = *At(slot).transform;
  t.Poses().Unwatch(t.Pose().slot, m_moved, slot);
  At(slot) = Entry{};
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
  m_grid.Move(slot, e.bounds);
}

void ColliderRegistry::Place(Entry& e) {
  ReadPose(e, e.position, e.rotation, e.scale);
  e.world = PlaceShape(e.local, e.position, e.rotation, e.scale);
  e.bounds = BoundsOf(e.world);
}

void ColliderRegistry::ReadPose(Entry& e, Vec3& position, Quat& rotation, Vec3& scale) {
  if (e.poses->WorldPose(e.pose, position, rotation, scale)) return;
  e.poses = &e.transform->Poses();
  e.pose = e.transform->Pose();
  e.poses->WorldPose(e.pose, position, rotation, scale);
}

// In slot order, so the grid's cells list their entries the same way
// whatever order the moves came in.
void ColliderRegistry::Sync() {
  if (m_moved.Empty()) return;
  m_syncOrder.assign(m_moved.Ids().begin(), m_moved.Ids().end());
  m_moved.Clear();
  std::sort(m_syncOrder.begin(), m_syncOrder.end());
  for (int slot : m_syncOrder) {
    if (IsLive(slot)) SyncEntry(slot);
  }
}

void ColliderRegistry::SyncEntry(int slot) {
  Entry& e = m_entries[static_cast<std::size_t>(slot)];
  Vec3 p, s;
  Quat r;
  ReadPose(e, p, r, s);
  if (p == e.position && r == e.rotation && s == e.scale) return;
  e.position = p;
  e.rotation = r;
  e.scale = s;
  e.world = PlaceShape(e.local, p, r, s);
  e.bounds = BoundsOf(e.world);
  m_grid.Move(slot, e.bounds);
}

}  // namespace engine::physics_internal

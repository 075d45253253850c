#include "engine/physics/internal/ColliderRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine::physics_internal {
namespace {

// The transforms' change log has room for one reader; while several
// registries live, each walks all of its entries.
int g_registries = 0;

}  // namespace

ColliderRegistry::ColliderRegistry(float cellSize) : m_grid(cellSize) {
  ++g_registries;
  Transform::Changes().all = true;  // nothing is known of what came before
}

ColliderRegistry::~ColliderRegistry() {
  --g_registries;
  Transform::Changes().all = true;
}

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
  e.local = collider.LocalShape();
  e.trigger = collider.IsTrigger();
  e.layer = e.object->Layer();
  Place(e);
  m_grid.Insert(slot, e.bounds);
  e.transform->Watch(slot);
  ++m_live;
  return slot;
}

void ColliderRegistry::Remove(int slot) {
  if (!IsLive(slot)) return;
  m_grid.Remove(slot);
  At(slot).transform->Unwatch();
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
  e.position = e.transform->Position();
  e.rotation = e.transform->Rotation();
  e.scale = e.transform->LossyScale();
  e.world = PlaceShape(e.local, e.position, e.rotation, e.scale);
  e.bounds = BoundsOf(e.world);
}

// The transforms lie scattered over the heap, and with thousands of units
// the walk waits on memory: fetch a transform well ahead, and its parent
// (whose address is known once the transform has arrived) a little later.
// Layers are not read here: the object tells its colliders when it changes.
void ColliderRegistry::PrefetchAhead(int slot) const {
  constexpr int kTransformAhead = 16;
  constexpr int kParentAhead = 8;
  const auto size = m_entries.size();
  if (const auto far = static_cast<std::size_t>(slot + kTransformAhead); far < size) {
    if (const Transform* t = m_entries[far].transform) t->PrefetchPose();
  }
  if (const auto near = static_cast<std::size_t>(slot + kParentAhead); near < size) {
    if (const Transform* t = m_entries[near].transform) {
      if (const Transform* parent = t->Parent()) parent->PrefetchPose();
    }
  }
}

void ColliderRegistry::Sync() {
  TransformChangeLog& log = Transform::Changes();
  if (log.all || g_registries > 1) {
    SyncAll();
  } else {
    SyncLogged(log.ids);
  }
  log.ids.clear();
  log.all = false;
}

void ColliderRegistry::SyncAll() {
  const int count = SlotCount();
  for (int slot = 0; slot < count; ++slot) {
    PrefetchAhead(slot);
    if (m_entries[static_cast<std::size_t>(slot)].collider) SyncEntry(slot);
  }
}

// In slot order, as the full walk goes, so the grid's cells list their
// entries alike either way.
void ColliderRegistry::SyncLogged(std::vector<int>& slots) {
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i + kAhead < slots.size() && IsLive(slots[i + kAhead])) At(slots[i + kAhead]).transform->PrefetchPose();
    if (IsLive(slots[i])) SyncEntry(slots[i]);
  }
}

void ColliderRegistry::SyncEntry(int slot) {
  Entry& e = m_entries[static_cast<std::size_t>(slot)];
  e.transform->ClearChangeNoted();
  Vec3 p, s;
  Quat r;
  e.transform->WorldPose(p, r, s);
  if (p == e.position && r == e.rotation && s == e.scale) return;
  e.position = p;
  e.rotation = r;
  e.scale = s;
  e.world = PlaceShape(e.local, p, r, s);
  e.bounds = BoundsOf(e.world);
  m_grid.Move(slot, e.bounds);
}

}  // namespace engine::physics_internal

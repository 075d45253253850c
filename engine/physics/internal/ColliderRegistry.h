#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/CacheLine.h"
#include "engine/core/PoseChangeList.h"
#include "engine/core/PoseHandle.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/internal/ColliderShape.h"
#include "engine/physics/internal/SpatialGrid.h"

namespace engine {
class Collider;
class GameObject;
class PoseStore;
class Transform;
}  // namespace engine

namespace engine::physics_internal {

// Every enabled collider, by slot, with its world shape as of the last sync.
class ColliderRegistry {
 public:
  struct Entry {
    Collider* collider = nullptr;  // null for a free slot
    GameObject* object = nullptr;
    // The collider's transform, by handle: a pose that ended under a live
    // entry is caught, and the entry keeps its last shape.
    PoseStore* poses = nullptr;
    PoseHandle pose;
    LocalShape local;
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{};
    WorldShape world;
    Aabb bounds;
    int layer = 0;
    bool trigger = false;
  };

  explicit ColliderRegistry(float cellSize);
  ColliderRegistry(const ColliderRegistry&) = delete;
  ColliderRegistry& operator=(const ColliderRegistry&) = delete;
  ~ColliderRegistry();

  int Add(Collider& collider);
  // The slot is reused only after ReleaseRemoved, so events queued within a
  // step never meet a newcomer in a dead collider's slot.
  void Remove(int slot);
  void ReleaseRemoved();
  // Takes the collider's shape and flags again and places it at its transform.
  void Refresh(int slot);
  // Brings every entry whose pose changed to its transform.
  void Sync();
  bool HasMoves() const { return !m_moved.Empty(); }

  Entry& At(int slot) { return m_entries[static_cast<std::size_t>(slot)]; }
  const Entry& At(int slot) const { return m_entries[static_cast<std::size_t>(slot)]; }
  bool IsLive(int slot) const {
    return slot >= 0 && slot < static_cast<int>(m_entries.size()) && m_entries[static_cast<std::size_t>(slot)].collider;
  }
  int SlotCount() const { return static_cast<int>(m_entries.size()); }
  int LiveCount() const { return m_live; }

  // Calls visit(entry, slot) for each live entry on `mask` (triggers only when
  // asked) whose bounds overlap `box`; stops when visit returns false.
  // The filter reads the small probes; only entries that pass are touched.
  template <class Visitor>
  bool Visit(const Aabb& box, LayerMask mask, bool includeTriggers, Visitor&& visit) const {
    return m_grid.Query(box, [&](int slot) {
      const Probe& p = m_probes[static_cast<std::size_t>(slot)];
      if (!LayerInMask(p.layer, mask) || (p.trigger && !includeTriggers) || !p.bounds.Overlaps(box)) return true;
      return visit(m_entries[static_cast<std::size_t>(slot)], slot);
    });
  }

 private:
  // What a query's filter reads of an entry, by slot beside the entries: a
  // query over a crowded cell walks these instead of whole entries.
  struct alignas(32) Probe {
    Aabb bounds;
    int layer = 0;
    bool trigger = false;
  };
  static_assert(sizeof(Probe) == 32 && kCacheLineBytes % sizeof(Probe) == 0, "probes never straddle a line");

  void Place(Entry& entry);
  void MirrorProbe(int slot);
  static bool ReadPose(const Entry& entry, Vec3& position, Quat& rotation, Vec3& scale);
  void SyncEntry(int slot);
  void FetchAhead(std::size_t i, std::size_t count) const;

  std::vector<Entry> m_entries;
  std::vector<Probe> m_probes;  // by slot, kept equal to the entries' filter fields
  PoseChangeList m_moved;  // by slot
  std::vector<int> m_syncOrder;
  std::vector<int> m_free;
  std::vector<int> m_removed;
  SpatialGrid m_grid;
  int m_live = 0;
};

}  // namespace engine::physics_internal

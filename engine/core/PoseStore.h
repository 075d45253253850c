#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/CacheLine.h"
#include "engine/core/PoseChangeList.h"
#include "engine/core/PoseHandle.h"

namespace engine {

class GameObject;
class Transform;

// Every transform of one scene, side by side in slots that never move: the
// systems that walk thousands of units (physics sync, crowd, followers) read
// poses from contiguous memory, in the order the objects were made. A slot is
// named by a PoseHandle, whose generation makes a handle kept past its pose's
// end read as stale. Systems learn what moved through their own
// PoseChangeList: a watch on a pose notes its id there whenever the pose's
// world value may change, by its own setters or any ancestor's.
//
// An object moved to another scene keeps its pose here; a store whose scene
// is gone lives on until its last pose ends.
class PoseStore {
 public:
  using Slot = std::uint32_t;
  static constexpr Slot kNone = PoseHandle::kNoSlot;

  PoseStore() = default;
  PoseStore(const PoseStore&) = delete;
  PoseStore& operator=(const PoseStore&) = delete;
  ~PoseStore();

  // A root transform at the origin for `owner`.
  Transform& Create(GameObject& owner);
  // Ends the transform: handles to it read as stale from now on.
  void Destroy(Transform& transform);

  bool IsLive(PoseHandle handle) const {
    return handle.slot < m_generations.size() && m_generations[handle.slot] == handle.generation &&
           m_inUse[handle.slot];
  }
  PoseHandle HandleOf(const Transform& transform) const;
  // The transform of a live handle, else null.
  Transform* Resolve(PoseHandle handle) const { return IsLive(handle) ? &At(handle.slot) : nullptr; }
  std::size_t LiveCount() const { return m_live; }
  // For the engine's own walks over many poses: asks the cache for one ahead of its read.
  void Prefetch(PoseHandle handle) const;

  // ---- Watches ----
  // From now on a change of this transform's world pose notes `id` in `list`.
  // A transform may carry several watches (of several lists).
  void Watch(Transform& transform, PoseChangeList& list, int id);
  void Unwatch(Transform& transform, const PoseChangeList& list, int id);

  // Its scene ends: the store goes with it, or once its last pose has ended.
  static void Abandon(std::unique_ptr<PoseStore> store);

 private:
  friend class PoseChangeList;
  friend class Transform;

  static constexpr std::size_t kChunkSlots = 256;
  struct ChunkRelease {
    void operator()(std::byte* chunk) const;
  };
  struct WatchRecord {
    PoseChangeList* list = nullptr;
    int id = -1;
    std::uint32_t next = kNone;
  };

  Transform& At(Slot s) const;
  void NoteChangeOf(const Transform& transform) const;
  void NoteWatches(std::uint32_t watch) const;
  void NoteBelow(const Transform& transform) const;
  void RemoveWatch(Transform& transform, std::uint32_t watch, std::uint32_t previous);
  void DropWatchesOf(PoseChangeList& list);
  void AddChunk();

  std::vector<std::unique_ptr<std::byte, ChunkRelease>> m_chunks;
  std::vector<std::uint32_t> m_generations;  // by slot; kept across reuse
  std::vector<std::uint8_t> m_inUse;         // by slot
  std::vector<Slot> m_free;
  std::size_t m_live = 0;
  std::vector<WatchRecord> m_watchRecords;
  std::vector<std::uint32_t> m_freeWatchRecords;
  std::unordered_set<PoseChangeList*> m_lists;  // lists with watches here; components may own one each
  bool m_abandoned = false;
};

}  // namespace engine

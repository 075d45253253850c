#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/CacheLine.h"
#include "engine/core/PoseChangeList.h"
#include "engine/core/PoseHandle.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

class Transform;

// Every pose of one scene (local position, rotation, scale and parent), side
// by side in slots: the systems that walk thousands of units read them from
// contiguous memory. Systems learn what moved through their own
// PoseChangeList: a watch on a pose notes its id there whenever the pose's
// world value may change, through its own setters or any ancestor's.
class PoseStore {
 public:
  using Slot = std::uint32_t;
  static constexpr Slot kNone = PoseHandle::kNoSlot;

  PoseStore() = default;
  PoseStore(const PoseStore&) = delete;
  PoseStore& operator=(const PoseStore&) = delete;
  ~PoseStore();

  // A root pose at the origin, owned by `owner`.
  PoseHandle Create(Transform& owner);
  // Ends the pose: handles to it read as stale from now on. Its children, if
  // any are left, become roots.
  void Release(Slot slot);

  bool IsLive(PoseHandle handle) const {
    return handle.slot < m_records.size() && m_records[handle.slot].generation == handle.generation &&
           m_owners[handle.slot];
  }
  PoseHandle HandleOf(Slot slot) const { return {slot, m_records[slot].generation}; }
  // The transform of a live handle, else null.
  Transform* Owner(PoseHandle handle) const { return IsLive(handle) ? m_owners[handle.slot] : nullptr; }
  Transform* OwnerOf(Slot slot) const { return slot == kNone ? nullptr : m_owners[slot]; }
  std::size_t LiveCount() const { return m_records.size() - m_free.size(); }

  // ---- One pose, by the slot its owner holds ----
  Vec3 LocalPosition(Slot s) const { return m_records[s].position; }
  Quat LocalRotation(Slot s) const { return m_records[s].rotation; }
  Vec3 LocalScale(Slot s) const { return m_records[s].scale; }
  Slot Parent(Slot s) const { return m_records[s].parent; }
  void SetLocalPosition(Slot s, Vec3 p) {
    m_records[s].position = p;
    NoteChange(s);
  }
  void SetLocalRotation(Slot s, Quat q);
  void SetLocalScale(Slot s, Vec3 scale);
  // Under `parent` (kNone: a root) of this same store.
  void SetParent(Slot s, Slot parent);

  Vec3 WorldPosition(Slot s) const { return TransformPoint(m_records[s].parent, m_records[s].position); }
  Quat WorldRotation(Slot s) const;
  Vec3 LossyScale(Slot s) const;
  // The three above from one walk, to the bit the same.
  void WorldPose(Slot s, Vec3& position, Quat& rotation, Vec3& lossyScale) const;
  // From the space of `s` (kNone: the world) to the world, and back.
  Vec3 TransformPoint(Slot s, Vec3 local) const;
  Vec3 InverseTransformPoint(Slot s, Vec3 world) const;

  // For systems that keep handles: false, and nothing read, when the handle is stale.
  bool WorldPose(PoseHandle handle, Vec3& position, Quat& rotation, Vec3& lossyScale) const {
    if (!IsLive(handle)) return false;
    WorldPose(handle.slot, position, rotation, lossyScale);
    return true;
  }
  bool WorldPosition(PoseHandle handle, Vec3& position) const {
    if (!IsLive(handle)) return false;
    position = WorldPosition(handle.slot);
    return true;
  }

  // ---- Watches ----
  // From now on a change of this pose's world value notes `id` in `list`.
  // A pose may carry several watches (of several lists).
  void Watch(Slot s, PoseChangeList& list, int id);
  void Unwatch(Slot s, const PoseChangeList& list, int id);
  // Moves a pose, with its watches, into `target` under `targetParent`; the
  // watches note the move. Children are the caller's to move (first), since
  // they need the new slot as their parent.
  Slot MoveTo(Slot s, PoseStore& target, Slot targetParent);
  std::size_t ChildCount(Slot s) const;

 private:
  friend class PoseChangeList;

  // What a walk up the hierarchy and a change note read, in one line.
  struct alignas(kCacheLineBytes) Record {
    Vec3 position{};
    Slot parent = kNone;
    Quat rotation{};
    Vec3 scale = Vec3::One();
    std::uint32_t generation = 0;
    std::uint32_t firstWatch = kNone;
    std::uint32_t watchedBelow = 0;  // watches on the poses below this one
    std::uint16_t watches = 0;
    bool trivial = true;  // unrotated and unscaled: a point only shifts through this level
  };
  static_assert(sizeof(Record) == kCacheLineBytes, "one pose, one cache line");

  struct WatchRecord {
    PoseChangeList* list = nullptr;
    int id = -1;
    std::uint32_t next = kNone;
  };

  void NoteChange(Slot s) {
    const Record& r = m_records[s];
    if (r.firstWatch != kNone) NoteWatches(r.firstWatch);
    if (r.watchedBelow != 0) NoteBelow(s);
  }
  void NoteWatches(std::uint32_t watch) const;
  void NoteBelow(Slot s) const;
  void AddWatchedBelow(Slot from, std::int64_t delta);
  void Link(Slot s);
  void Unlink(Slot s);
  void RemoveWatch(Slot s, std::uint32_t watch, std::uint32_t previous);
  void DropWatchesOf(const PoseChangeList& list);
  void RefreshTrivial(Slot s);
  Vec3 ToParentSpace(Slot s, Vec3 p) const {
    const Record& r = m_records[s];
    return r.trivial ? p + r.position : r.rotation * Vec3::Scale(r.scale, p) + r.position;
  }
  Vec3 FromParentSpace(Slot s, Vec3 p) const;

  std::vector<Record> m_records;
  // Cold: read on structure changes only.
  std::vector<Transform*> m_owners;  // null for a free slot
  std::vector<Slot> m_firstChild;
  std::vector<Slot> m_nextSibling;
  std::vector<Slot> m_free;
  std::vector<WatchRecord> m_watchRecords;
  std::vector<std::uint32_t> m_freeWatchRecords;
  std::vector<PoseChangeList*> m_lists;  // lists with watches here
};

}  // namespace engine

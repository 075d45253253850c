/*
 * Keeps Transforms in fixed-size chunks, so their addresses hold while the store grows, and tells
 * change lists which watched poses may have moved. Create fills a freed slot or appends one;
 * Destroy ends the pose and frees its slot under a new generation. Each pose heads a chain of
 * watch records, linked by index through one shared array, which NoteChangeOf follows before going
 * down to watched children. Store and list each know of the other, so whichever ends first can
 * detach itself.
 */
#include "engine/core/PoseStore.h"

#include <algorithm>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/internal/Prefetch.h"
#include "engine/core/internal/SanitizerBuild.h"

#ifdef STICKCROWNS_ASAN
#include <sanitizer/asan_interface.h>
#define STICKCROWNS_POISON(at, bytes) ASAN_POISON_MEMORY_REGION(at, bytes)
#define STICKCROWNS_UNPOISON(at, bytes) ASAN_UNPOISON_MEMORY_REGION(at, bytes)
#else
#define STICKCROWNS_POISON(at, bytes) ((void)(at), (void)(bytes))
#define STICKCROWNS_UNPOISON(at, bytes) ((void)(at), (void)(bytes))
#endif

namespace engine {
namespace {

constexpr std::align_val_t kChunkAlignment{alignof(Transform)};
constexpr std::size_t kSlotBytes = sizeof(Transform);

// Stores whose scene ended while some of their poses lived on elsewhere.
std::vector<std::unique_ptr<PoseStore>>& AbandonedStores() {
  static std::vector<std::unique_ptr<PoseStore>> stores;
  return stores;
}

}  // namespace

void PoseStore::ChunkRelease::operator()(std::byte* chunk) const {
  // The heap gets the chunk back readable and writable, including slots that were still poisoned
  // as free.
  STICKCROWNS_UNPOISON(chunk, kChunkSlots * kSlotBytes);
  ::operator delete(chunk, kChunkAlignment);
}

PoseStore::~PoseStore() {
  // A list may outlive the store; without this its destructor would call into a store that is
  // gone.
  for (PoseChangeList* list : m_lists) list->ForgetStore(*this);
}

void PoseStore::AddChunk() {
  std::unique_ptr<std::byte, ChunkRelease> chunk(
      static_cast<std::byte*>(::operator new(kChunkSlots * kSlotBytes, kChunkAlignment)));
  STICKCROWNS_POISON(chunk.get(), kChunkSlots * kSlotBytes);  // free slots are not to be touched
  m_chunks.push_back(std::move(chunk));
}

Transform& PoseStore::At(Slot s) const {
  return *std::launder(reinterpret_cast<Transform*>(m_chunks[s / kChunkSlots].get() + (s % kChunkSlots) * kSlotBytes));
}

Transform& PoseStore::Create(GameObject& owner) {
  Slot s;
  if (!m_free.empty()) {
    s = m_free.back();
    m_free.pop_back();
  } else {
    // Slots are numbered without gaps, so a new chunk is due exactly when the number is a multiple
    // of kChunkSlots.
    s = static_cast<Slot>(m_generations.size());
    if (s % kChunkSlots == 0) AddChunk();
    m_generations.push_back(0);
    m_inUse.push_back(0);
  }
  std::byte* at = m_chunks[s / kChunkSlots].get() + (s % kChunkSlots) * kSlotBytes;
  STICKCROWNS_UNPOISON(at, kSlotBytes);
  Transform* transform = ::new (at) Transform(owner, *this, s);
  m_inUse[s] = 1;
  ++m_live;
  return *transform;
}

// Watches are removed while the Transform is still alive, because each removal changes its fields
// and its ancestors' counts. Taking the chain's head each time means there is no previous record
// to relink.
void PoseStore::Destroy(Transform& transform) {
  const Slot s = transform.m_slot;
  while (transform.m_firstWatch != kNone) RemoveWatch(transform, transform.m_firstWatch, kNone);
  transform.~Transform();
  STICKCROWNS_POISON(&transform, kSlotBytes);
  // A handle {5, 0} no longer matches once slot 5 is freed; the next pose there gets {5, 1}.
  ++m_generations[s];  // every handle to the old pose is stale now
  m_inUse[s] = 0;
  m_free.push_back(s);
  --m_live;
  if (m_abandoned && m_live == 0) {
    auto& stores = AbandonedStores();
    auto it = std::find_if(stores.begin(), stores.end(), [this](const auto& p) { return p.get() == this; });
    if (it != stores.end()) stores.erase(it);  // ends this store: nothing may follow
  }
}

void PoseStore::Abandon(std::unique_ptr<PoseStore> store) {
  // With no live poses the store ends here, with the parameter that owns it; otherwise the last
  // Destroy ends it.
  if (!store || store->m_live == 0) return;
  store->m_abandoned = true;
  AbandonedStores().push_back(std::move(store));
}

PoseHandle PoseStore::HandleOf(const Transform& transform) const {
  return {transform.m_slot, m_generations[transform.m_slot]};
}

void PoseStore::Prefetch(PoseHandle handle) const {
  // The range check also turns away kNoSlot; the generation is not compared.
  if (handle.slot < m_generations.size()) core_internal::PrefetchLine(&At(handle.slot));
}

// Two fields of the pose decide whether there is anything to do, so a change with no watch here or
// below never visits the children.
void PoseStore::NoteChangeOf(const Transform& transform) const {
  if (transform.m_firstWatch != kNone) NoteWatches(transform.m_firstWatch);
  if (transform.m_watchedBelow != 0) NoteBelow(transform);
}

void PoseStore::NoteWatches(std::uint32_t watch) const {
  for (; watch != kNone; watch = m_watchRecords[watch].next) {
    const WatchRecord& w = m_watchRecords[watch];
    w.list->Note(w.id);
  }
}

// Children may live in another store (moved in from another scene); each
// notes through its own.
void PoseStore::NoteBelow(const Transform& transform) const {
  for (const auto& child : transform.m_children) {
    const Transform& c = child->GetTransform();
    if (c.m_firstWatch != kNone) c.m_store->NoteWatches(c.m_firstWatch);
    if (c.m_watchedBelow != 0) NoteBelow(c);
  }
}

void PoseStore::Watch(Transform& transform, PoseChangeList& list, int id) {
  std::uint32_t watch;
  if (!m_freeWatchRecords.empty()) {
    watch = m_freeWatchRecords.back();
    m_freeWatchRecords.pop_back();
  } else {
    watch = static_cast<std::uint32_t>(m_watchRecords.size());
    m_watchRecords.emplace_back();
  }
  // The new record goes in front of the chain. Watching twice with the same list and id makes two
  // records, and each Unwatch takes away one.
  m_watchRecords[watch] = {&list, id, transform.m_firstWatch};
  transform.m_firstWatch = watch;
  ++transform.m_watches;
  transform.AddToWatchedBelowOfAncestors(1);
  if (list.AddWatchIn(*this)) m_lists.insert(&list);
}

void PoseStore::Unwatch(Transform& transform, const PoseChangeList& list, int id) {
  std::uint32_t previous = kNone;
  for (std::uint32_t w = transform.m_firstWatch; w != kNone; previous = w, w = m_watchRecords[w].next) {
    if (m_watchRecords[w].list == &list && m_watchRecords[w].id == id) {
      RemoveWatch(transform, w, previous);
      return;
    }
  }
}

// The caller passes the record just before this one in the chain, or kNone when it is the head,
// since records link forward only.
void PoseStore::RemoveWatch(Transform& transform, std::uint32_t watch, std::uint32_t previous) {
  const std::uint32_t next = m_watchRecords[watch].next;
  if (previous == kNone) {
    transform.m_firstWatch = next;
  } else {
    m_watchRecords[previous].next = next;
  }
  // Read before the record is reset, which clears its list pointer.
  PoseChangeList& list = *m_watchRecords[watch].list;
  m_watchRecords[watch] = WatchRecord{};
  m_freeWatchRecords.push_back(watch);
  if (list.RemoveWatchIn(*this)) m_lists.erase(&list);
  --transform.m_watches;
  transform.AddToWatchedBelowOfAncestors(-1);
}

void PoseStore::DropWatchesOf(PoseChangeList& list) {
  for (Slot s = 0; s < m_generations.size(); ++s) {
    // Free slots hold no Transform, so they are skipped before At is used.
    if (!m_inUse[s]) continue;
    Transform& t = At(s);
    std::uint32_t previous = kNone;
    std::uint32_t w = t.m_firstWatch;
    while (w != kNone) {
      // Saved first, because RemoveWatch clears the record; previous stays put after a removal, as
      // the record before the gap is still the same.
      const std::uint32_t next = m_watchRecords[w].next;
      if (m_watchRecords[w].list == &list) {
        RemoveWatch(t, w, previous);
      } else {
        previous = w;
      }
      w = next;
    }
  }
  m_lists.erase(&list);
  list.ForgetStore(*this);
}

}  // namespace engine

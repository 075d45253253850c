#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/ObjectAllocator.h"
#include "engine/core/Time.h"
#include "engine/core/internal/Prefetch.h"

namespace engine {
namespace {

constexpr std::size_t kPrefetchAhead = 8;

}  // namespace

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto record = std::make_unique<RoutineRecord>();
  record->top = routine.Release();
  record->current = record->top;
  record->ownerRef = Ref<Component>(owner);
  record->ownerGeneration = owner.EnableGeneration();
  record->status = std::allocate_shared<RoutineStatus>(ObjectAllocator<RoutineStatus>{});
  record->top.promise().record = record.get();
  record->status->record = record.get();
  record->scheduler = this;
  record->slot = m_records.size();
  LinkToOwner(*record, owner);
  RoutineRecord& r = *record;
  m_records.push_back(std::move(record));
  m_slots.push_back({std::numeric_limits<double>::lowest(), false});
  RoutineHandle handle(r.status);
  // A routine runs at once up to its first wait.
  Resume(r);
  NoteWait(r);
  return handle;
}

void RoutineScheduler::Suspend(RoutineRecord& record, coro::coroutine_handle<> at, RoutineWait wait) {
  record.current = at;
  record.wait = wait;
  record.suspendedFrame = Time::FrameCount();
}

void RoutineScheduler::Wake(RoutineRecord& record) {
  if (RoutineScheduler* scheduler = record.scheduler) {
    scheduler->m_slots[record.slot].sleepsUntil = std::numeric_limits<double>::lowest();
  }
}

void RoutineScheduler::WakeOwnedBy(const Component& owner) {
  for (RoutineRecord* r = owner.m_firstRoutine; r; r = r->nextOfOwner) Wake(*r);
}

// Only waits in scaled time let a tick pass the record by; a stop request or
// the owner's leaving wakes it again (Wake).
void RoutineScheduler::NoteWait(const RoutineRecord& record) {
  Slot& slot = m_slots[record.slot];
  if (slot.finished) return;
  const bool timed = record.wait == RoutineWait::ScaledTime && !record.status->stopRequested && !OwnerGone(record);
  slot.sleepsUntil = timed ? record.wakeTime - 1e-9 : std::numeric_limits<double>::lowest();
}

void RoutineScheduler::Resume(RoutineRecord& record) {
  record.wait = RoutineWait::None;
  record.predicate = nullptr;
  record.waitFor.reset();
  record.current.resume();
  if (record.finished) Finish(record, false);
}

bool RoutineScheduler::OwnerGone(const RoutineRecord& record) const {
  Component* owner = record.ownerRef.Get();
  return !owner || !owner->IsActiveAndEnabled() || owner->EnableGeneration() != record.ownerGeneration;
}

bool RoutineScheduler::ShouldWake(const RoutineRecord& record) const {
  if (record.suspendedFrame >= Time::FrameCount()) return false;  // every wait lasts into a later frame
  switch (record.wait) {
    case RoutineWait::None:
      return false;
    case RoutineWait::Frame:
      return true;
    case RoutineWait::ScaledTime:
      return Time::TimeSinceStart() >= record.wakeTime - 1e-9;
    case RoutineWait::RealTime:
      return Time::UnscaledTime() >= record.wakeTime - 1e-9;
    case RoutineWait::Predicate:
      return !record.predicate || record.predicate();
    case RoutineWait::Handle:
      return !record.waitFor || record.waitFor->done;
  }
  return false;
}

// Records lie scattered over the heap; only those awake are fetched.
void RoutineScheduler::PrefetchAhead(std::size_t i, std::size_t count, double now) const {
  if (const std::size_t far = i + kPrefetchAhead; far < count && !Asleep(m_slots[far], now)) {
    core_internal::PrefetchLine(m_records[far].get());
  }
}

void RoutineScheduler::Tick() {
  ++m_tickDepth;
  const double now = Time::TimeSinceStart();
  const std::size_t count = m_records.size();  // routines started during the tick wait for the next
  for (std::size_t i = 0; i < count; ++i) {
    PrefetchAhead(i, count, now);
    if (Asleep(m_slots[i], now)) continue;
    RoutineRecord& r = *m_records[i];
    if (r.status->stopRequested || OwnerGone(r)) {
      Finish(r, true);
      continue;
    }
    if (!ShouldWake(r)) continue;
    Resume(r);
    NoteWait(r);
  }
  --m_tickDepth;
  CompactWhenMostlyFinished();
}

void RoutineScheduler::Finish(RoutineRecord& record, bool stopped) {
  if (record.top) {
    record.top.destroy();  // destroys awaited child routines with it
    record.top = {};
  }
  record.finished = true;
  if (Slot& slot = m_slots[record.slot]; !slot.finished) {
    slot.finished = true;
    ++m_finishedCount;
  }
  record.status->done = true;
  record.status->record = nullptr;
  record.status->stopped = stopped;
  UnlinkFromOwner(record, record.ownerRef.Get());
  record.predicate = nullptr;
  record.waitFor.reset();
}

void RoutineScheduler::LinkToOwner(RoutineRecord& record, Component& owner) {
  record.previousOfOwner = nullptr;
  record.nextOfOwner = owner.m_firstRoutine;
  if (owner.m_firstRoutine) owner.m_firstRoutine->previousOfOwner = &record;
  owner.m_firstRoutine = &record;
}

// `owner` is null once the owner is gone; its list then no longer matters.
void RoutineScheduler::UnlinkFromOwner(RoutineRecord& record, Component* owner) {
  if (record.previousOfOwner) {
    record.previousOfOwner->nextOfOwner = record.nextOfOwner;
  } else if (owner && owner->m_firstRoutine == &record) {
    owner->m_firstRoutine = record.nextOfOwner;
  }
  if (record.nextOfOwner) record.nextOfOwner->previousOfOwner = record.previousOfOwner;
  record.previousOfOwner = nullptr;
  record.nextOfOwner = nullptr;
}

// Finished records stay in the list until compaction: a unit dying
// mid-battle must not walk every routine of the game.
void RoutineScheduler::StopOwnedBy(Component& owner) {
  while (RoutineRecord* record = owner.m_firstRoutine) {
    UnlinkFromOwner(*record, &owner);
    if (!record->finished) Finish(*record, true);
  }
}

void RoutineScheduler::StopAll() {
  for (auto& r : m_records) {
    if (!r->finished) Finish(*r, true);
  }
  Compact();
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_records.begin(), m_records.end(), [](const auto& r) { return !r->finished; }));
}

// Finished records wait until they are half of the list: compaction moves
// every record after the first finished one, and a battle ends some routine
// every frame.
void RoutineScheduler::CompactWhenMostlyFinished() {
  if (2 * m_finishedCount > m_records.size()) Compact();
}

void RoutineScheduler::Compact() {
  if (m_tickDepth > 0 || m_finishedCount == 0) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    if (m_slots[i].finished) continue;
    if (kept != i) {
      m_records[kept] = std::move(m_records[i]);
      m_slots[kept] = m_slots[i];
      m_records[kept]->slot = kept;
    }
    ++kept;
  }
  m_records.resize(kept);
  m_slots.resize(kept);
  m_finishedCount = 0;
}

}  // namespace engine

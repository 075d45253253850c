#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ObjectAllocator.h"
#include "engine/core/Time.h"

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
  LinkToOwner(*record, owner);
  RoutineRecord& r = *record;
  m_records.push_back(std::move(record));
  RoutineHandle handle(r.status);
  // A routine runs at once up to its first wait.
  Resume(r);
  return handle;
}

void RoutineScheduler::Suspend(RoutineRecord& record, coro::coroutine_handle<> at, RoutineWait wait) {
  record.current = at;
  record.wait = wait;
  record.suspendedFrame = Time::FrameCount();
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

void RoutineScheduler::Tick() {
  ++m_tickDepth;
  const std::size_t count = m_records.size();  // routines started during the tick wait for the next
  for (std::size_t i = 0; i < count; ++i) {
    // Records lie scattered over the heap, and each names its owner.
    if (i + kPrefetchAhead < count) __builtin_prefetch(m_records[i + kPrefetchAhead].get());
    if (i + kPrefetchAhead / 2 < count) m_records[i + kPrefetchAhead / 2]->ownerRef.Prefetch();
    RoutineRecord& r = *m_records[i];
    if (r.finished) continue;
    if (r.status->stopRequested || OwnerGone(r)) {
      Finish(r, true);
      continue;
    }
    if (ShouldWake(r)) Resume(r);
  }
  --m_tickDepth;
  Compact();
}

void RoutineScheduler::Finish(RoutineRecord& record, bool stopped) {
  if (record.top) {
    record.top.destroy();  // destroys awaited child routines with it
    record.top = {};
  }
  record.finished = true;
  record.status->done = true;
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

// Finished records are dropped at the end of the next tick: a unit dying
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

void RoutineScheduler::Compact() {
  if (m_tickDepth > 0) return;
  std::erase_if(m_records, [](const std::unique_ptr<RoutineRecord>& r) { return r->finished; });
}

}  // namespace engine

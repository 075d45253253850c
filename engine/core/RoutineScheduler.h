#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ObjectMemory.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class RoutineScheduler;

enum class RoutineWait { None, Frame, ScaledTime, RealTime, Predicate, Handle };

struct RoutineRecord : PooledObject {
  Routine::Handle top;
  coro::coroutine_handle<> current;
  Ref<Component> ownerRef;
  std::uint32_t ownerGeneration = 0;
  std::shared_ptr<RoutineStatus> status;

  RoutineWait wait = RoutineWait::None;
  long long suspendedFrame = 0;
  double wakeTime = 0.0;
  std::function<bool()> predicate;
  std::shared_ptr<RoutineStatus> waitFor;
  bool finished = false;
  // The owner's other running routines.
  RoutineRecord* previousOfOwner = nullptr;
  RoutineRecord* nextOfOwner = nullptr;
  // Where the scheduler keeps this record's wake time.
  RoutineScheduler* scheduler = nullptr;
  std::size_t slot = 0;
};

// Steps every running routine once per frame, after the Update pass.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Tick();
  void StopOwnedBy(Component& owner);
  void StopAll();
  std::size_t RunningCount() const;

  // The record being resumed, for awaiters.
  static void Suspend(RoutineRecord& record, coro::coroutine_handle<> at, RoutineWait wait);
  // A stop was asked for: the record is looked at in the next tick even if asleep.
  static void Wake(RoutineRecord& record);
  // The owner went away or asked to stop them all.
  static void WakeOwnedBy(const Component& owner);

 private:
  void Finish(RoutineRecord& record, bool stopped);
  static void LinkToOwner(RoutineRecord& record, Component& owner);
  static void UnlinkFromOwner(RoutineRecord& record, Component* owner);
  bool ShouldWake(const RoutineRecord& record) const;
  bool OwnerGone(const RoutineRecord& record) const;
  void Resume(RoutineRecord& record);
  void NoteWait(const RoutineRecord& record);
  void PrefetchAhead(std::size_t i, std::size_t count, double now) const;
  void CompactWhenMostlyFinished();
  void Compact();

  // What a tick needs to pass a record by without reading it: thousands of
  // routines sleep through most frames of a large battle.
  struct Slot {
    double sleepsUntil;  // the scaled time before which it surely stays asleep
    bool finished;
  };
  bool Asleep(const Slot& slot, double now) const { return slot.finished || now < slot.sleepsUntil; }

  std::vector<std::unique_ptr<RoutineRecord>> m_records;  // in start order
  std::vector<Slot> m_slots;                              // one per record
  std::size_t m_finishedCount = 0;
  int m_tickDepth = 0;
};

}  // namespace engine

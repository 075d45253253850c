/*
 * Passes control between nested coroutines and the scheduler. An awaited Routine takes over its
 * parent's record and runs at once, and when it ends the parent continues. The timed and
 * conditional waits instead store what they wait for in that record and hand the routine to
 * RoutineScheduler::Suspend.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.record) p.record->current = p.continuation;
    // Returning the handle resumes the parent without nesting a call, so long chains of routines
    // do not grow the stack.
    return p.continuation;
  }
  // No parent means the top-level routine has ended; it is only marked, and its frame is not
  // destroyed here.
  if (p.record) p.record->finished = true;
  return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = m_handle.promise();
  child.record = parent.promise().record;
  child.continuation = parent;
  if (child.record) child.record->current = m_handle;
  // The child was suspended at its start, so this begins it immediately, without waiting for a
  // tick.
  return m_handle;
}

void RoutineHandle::Stop() {
  if (!m_status) return;
  // Only a request: this method does not destroy the frame itself.
  m_status->stopRequested = true;
  if (m_status->record) RoutineScheduler::Wake(*m_status->record);
}

void RoutineHandle::await_suspend(Routine::Handle h) const noexcept {
  auto* record = h.promise().record;
  if (!record) return;
  record->waitFor = m_status;
  RoutineScheduler::Suspend(*record, h, RoutineWait::Handle);
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
  auto* record = h.promise().record;
  if (!record) return;
  // An absolute time on the scaled clock: Wait(1.5f) begun at 10.0 is due at 11.5.
  record->wakeTime = Time::TimeSinceStart() + static_cast<double>(seconds);
  RoutineScheduler::Suspend(*record, h, RoutineWait::ScaledTime);
}

void WaitRealtime::await_suspend(Routine::Handle h) const noexcept {
  auto* record = h.promise().record;
  if (!record) return;
  record->wakeTime = Time::UnscaledTime() + static_cast<double>(seconds);
  RoutineScheduler::Suspend(*record, h, RoutineWait::RealTime);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto* record = h.promise().record;
  if (!record) return;
  RoutineScheduler::Suspend(*record, h, RoutineWait::Frame);
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  auto* record = h.promise().record;
  if (!record) return;
  // Moved out, so a WaitUntil object serves for one await.
  record->predicate = std::move(predicate);
  RoutineScheduler::Suspend(*record, h, RoutineWait::Predicate);
}

}  // namespace engine

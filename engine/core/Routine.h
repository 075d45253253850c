#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/ObjectMemory.h"

namespace engine {

class Component;
struct RoutineRecord;

// Shared between a running routine and the handles to it.
struct RoutineStatus {
  bool done = false;
  bool stopped = false;  // ended because its owner went away or Stop was called
  bool stopRequested = false;
  RoutineRecord* record = nullptr;  // while it runs: a stop request wakes it
};

// A timed behaviour written as a coroutine: `co_await Wait(1.5f)`,
// `co_await NextFrame()`, `co_await WaitUntil(pred)`, or `co_await` another
// Routine (it runs inside this one) or a RoutineHandle (waits for it to end).
// A Routine does nothing until it is started with Component::StartRoutine or
// awaited by another routine.
class Routine {
 public:
  struct promise_type {
    RoutineRecord* record = nullptr;  // the top-level routine this frame runs in
    coro::coroutine_handle<> continuation;

    // Frames come and go with every hit and effect of a battle.
    static void* operator new(std::size_t size) { return ObjectMemory::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { ObjectMemory::Free(frame, size); }

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(m_handle); }
  Handle Release() { return std::exchange(m_handle, {}); }

  // Awaiting a Routine runs it as part of the awaiting one.
  bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
  coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  void Destroy() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
  }
  Handle m_handle;
};

// Refers to a started routine; may outlive it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineStatus> status) : m_status(std::move(status)) {}
  bool IsRunning() const { return m_status && !m_status->done; }
  bool WasStopped() const { return m_status && m_status->stopped; }
  // Ends the routine at the next routine tick.
  void Stop();
  const std::shared_ptr<RoutineStatus>& Status() const { return m_status; }

  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<RoutineStatus> m_status;
};

// Waits this many seconds of scaled game time.
struct Wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits this many seconds of real time, whatever the game speed.
struct WaitRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes at the next frame's routine tick.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes at the first routine tick at which the predicate holds (checked from the next frame on).
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine

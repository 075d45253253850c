#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ObjectAllocator.h"

namespace engine {

using EventToken = std::uint64_t;

namespace detail {
// Shared by an event and its connections, so a connection that outlives its
// event does nothing when it ends.
struct EventCoreBase {
  virtual ~EventCoreBase() = default;
  virtual void Remove(EventToken token) = 0;
};
}  // namespace detail

// Ends one subscription when it is destroyed (or on Disconnect). Hold one as a
// member of the subscriber and the subscription ends with it.
class EventConnection {
 public:
  EventConnection() = default;
  EventConnection(std::weak_ptr<detail::EventCoreBase> core, EventToken token)
      : m_core(std::move(core)), m_token(token) {}
  EventConnection(const EventConnection&) = delete;
  EventConnection& operator=(const EventConnection&) = delete;
  EventConnection(EventConnection&& o) noexcept : m_core(std::move(o.m_core)), m_token(std::exchange(o.m_token, 0)) {}
  EventConnection& operator=(EventConnection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      m_core = std::move(o.m_core);
      m_token = std::exchange(o.m_token, 0);
    }
    return *this;
  }
  ~EventConnection() { Disconnect(); }

  void Disconnect() {
    if (auto core = m_core.lock(); core && m_token) core->Remove(m_token);
    m_core.reset();
    m_token = 0;
  }
  bool Connected() const { return m_token != 0 && !m_core.expired(); }

 private:
  std::weak_ptr<detail::EventCoreBase> m_core;
  EventToken m_token = 0;
};

// Multicast callback list. Raise calls the subscribers as the list stood when
// the raise began, in subscription order: subscribers added during a raise wait
// for the next one, and removing a subscriber (itself or another) during a
// raise never makes anyone else miss it. Raising allocates nothing.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : m_core(std::allocate_shared<Core>(ObjectAllocator<Core>{})) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  EventToken Add(Handler handler) { return m_core->Add(std::move(handler)); }
  void Remove(EventToken token) { m_core->Remove(token); }
  // Add, returning a connection that removes the handler when it ends.
  [[nodiscard]] EventConnection Connect(Handler handler) {
    EventToken token = Add(std::move(handler));
    return EventConnection(std::weak_ptr<detail::EventCoreBase>(m_core), token);
  }
  void Clear() { m_core->Clear(); }

  void Raise(Args... args) { m_core->Raise(args...); }
  void operator()(Args... args) { Raise(args...); }

  std::size_t Count() const { return m_core->Count(); }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    EventToken token;
    std::uint64_t addedAt;
    std::uint64_t removedAt;
    std::shared_ptr<Handler> handler;
  };

  struct Core final : detail::EventCoreBase {
    static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

    EventToken Add(Handler handler) {
      EventToken token = ++nextToken;
      entries.push_back(
          Entry{token, ++clock, kNever, std::allocate_shared<Handler>(ObjectAllocator<Handler>{}, std::move(handler))});
      return token;
    }

    // Tokens grow with every Add and compaction keeps the order, so the list is
    // sorted by token. Armies unsubscribe as they die: a scan per removal was
    // quadratic in the army, and so was compacting after each one.
    void Remove(EventToken token) override {
      auto it = std::lower_bound(entries.begin(), entries.end(), token,
                                 [](const Entry& e, EventToken t) { return e.token < t; });
      if (it == entries.end() || it->token != token || it->removedAt != kNever) return;
      it->removedAt = ++clock;
      ++removedCount;
      // A raise under way may still call it; otherwise it goes now, as it did when erased.
      if (raiseDepth == 0) it->handler.reset();
      if (removedCount * 2 > entries.size()) Compact();
    }

    void Clear() {
      for (auto& e : entries) {
        if (e.removedAt == kNever) e.removedAt = ++clock;
      }
      removedCount = entries.size();
      Compact();
    }

    void Raise(Args... args) {
      const std::uint64_t startedAt = ++clock;
      const std::size_t count = entries.size();  // later additions are not in this raise
      ++raiseDepth;
      for (std::size_t i = 0; i < count; ++i) {
        // Hold the handler: it may add subscribers and reallocate the list.
        const Entry& e = entries[i];
        if (e.addedAt < startedAt && e.removedAt > startedAt) {
          std::shared_ptr<Handler> h = e.handler;
          (*h)(args...);
        }
      }
      --raiseDepth;
      if (removedCount > 0) Compact();
    }

    std::size_t Count() const { return entries.size() - removedCount; }

    void Compact() {
      if (raiseDepth > 0) return;
      entries.erase(
          std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.removedAt != kNever; }),
          entries.end());
      removedCount = 0;
    }

    // Events and subscriptions come and go with every unit: small lists stay out of the heap.
    std::vector<Entry, ObjectAllocator<Entry>> entries;
    std::size_t removedCount = 0;  // entries marked removed and not yet compacted away
    EventToken nextToken = 0;
    std::uint64_t clock = 0;
    int raiseDepth = 0;
  };

  std::shared_ptr<Core> m_core;
};

}  // namespace engine

#pragma once
#include <cstddef>
#include <memory>

namespace game {

class State;

// Room inside a unit's behaviour for one of its private states: the state a
// unit runs every frame then lies in the behaviour's own memory, next to what
// its update reads first, instead of somewhere else on the heap.
class StateRoom {
 public:
  // The largest state a unit kind may author (PriorityAttackState).
  static constexpr std::size_t kBytes = 96;

  StateRoom() = default;
  StateRoom(const StateRoom&) = delete;
  StateRoom& operator=(const StateRoom&) = delete;
  ~StateRoom() { Clear(); }

  // Ends the state held (if any) and copies `prototype` in, its concrete type kept.
  template <class T>
  T& Emplace(const T& prototype) {
    static_assert(sizeof(T) <= kBytes, "every state fits the room a behaviour keeps for it");
    static_assert(alignof(T) <= alignof(std::max_align_t), "a room is aligned for any state");
    Clear();
    T* state = std::construct_at(reinterpret_cast<T*>(m_bytes), prototype);
    m_state = state;
    return *state;
  }
  State* Get() const { return m_state; }
  void Clear();

 private:
  alignas(std::max_align_t) std::byte m_bytes[kBytes];
  State* m_state = nullptr;  // in m_bytes, or null
};

}  // namespace game

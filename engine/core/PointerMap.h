#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A map keyed by non-null pointers, kept in one array with open addressing:
// a lookup reads one or two neighbouring slots and divides by nothing, where
// a node-based map reads a bucket and a node somewhere else on the heap.
// Lookups run for every target candidate of a battle's searches.
template <class Key, class Value>
class PointerMap {
  static_assert(std::is_pointer_v<Key>, "keys are pointers");

 public:
  std::size_t Size() const { return m_size; }

  Value* Find(Key key) {
    if (m_size == 0 || !key) return nullptr;
    for (std::size_t i = Home(key);; i = Next(i)) {
      if (m_slots[i].key == key) return &m_slots[i].value;
      if (!m_slots[i].key) return nullptr;
    }
  }
  const Value* Find(Key key) const { return const_cast<PointerMap*>(this)->Find(key); }

  // Inserts, or replaces the value of a key already present. Null keys are ignored.
  void Assign(Key key, Value value) {
    if (!key) return;
    if (Value* present = Find(key)) {
      *present = std::move(value);
      return;
    }
    if (2 * (m_size + 1) > m_slots.size()) Grow();
    Place(key, std::move(value));
  }

  bool Erase(Key key) {
    if (m_size == 0 || !key) return false;
    for (std::size_t i = Home(key);; i = Next(i)) {
      if (m_slots[i].key == key) {
        EraseAt(i);
        return true;
      }
      if (!m_slots[i].key) return false;
    }
  }

  // Drops every entry for which pred(key, value) holds.
  template <class Pred>
  void EraseIf(Pred pred) {
    std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(m_slots.size()));
    m_size = 0;
    for (Slot& s : old) {
      if (s.key && !pred(s.key, s.value)) Place(s.key, std::move(s.value));
    }
  }

 private:
  struct Slot {
    Key key = nullptr;
    Value value{};
  };
  static constexpr std::size_t kSmallest = 16;

  std::size_t Mask() const { return m_slots.size() - 1; }
  std::size_t Next(std::size_t i) const { return (i + 1) & Mask(); }
  // Fibonacci hashing of the address: objects lie 16 or more bytes apart.
  std::size_t Home(Key key) const {
    const auto bits = static_cast<unsigned>(std::countr_zero(m_slots.size()));
    const auto mixed = (reinterpret_cast<std::uintptr_t>(key) >> 4) * std::uint64_t{0x9E3779B97F4A7C15};
    return static_cast<std::size_t>(mixed >> (64 - bits));
  }

  void Place(Key key, Value value) {
    std::size_t i = Home(key);
    while (m_slots[i].key) i = Next(i);
    m_slots[i] = Slot{key, std::move(value)};
    ++m_size;
  }

  void Grow() {
    std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(m_slots.empty() ? kSmallest : 2 * m_slots.size()));
    m_size = 0;
    for (Slot& s : old) {
      if (s.key) Place(s.key, std::move(s.value));
    }
  }

  // Moves later entries of the same run back into the hole, so lookups never
  // need markers of removed entries.
  void EraseAt(std::size_t hole) {
    for (std::size_t j = Next(hole); m_slots[j].key; j = Next(j)) {
      const std::size_t home = Home(m_slots[j].key);
      // The entry at j may fill the hole unless its home lies after the hole, up to j.
      const bool homeBetween = hole < j ? (home > hole && home <= j) : (home > hole || home <= j);
      if (homeBetween) continue;
      m_slots[hole] = std::move(m_slots[j]);
      hole = j;
    }
    m_slots[hole] = Slot{};
    --m_size;
  }

  std::vector<Slot> m_slots;
  std::size_t m_size = 0;
};

}  // namespace engine

#pragma once
#include <cstddef>

#include "engine/core/ObjectMemory.h"

namespace engine {

// A standard allocator over ObjectMemory, for the small shared states that
// come and go with gameplay (std::allocate_shared).
template <class T>
class ObjectAllocator {
 public:
  using value_type = T;

  ObjectAllocator() = default;
  template <class U>
  ObjectAllocator(const ObjectAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) { return static_cast<T*>(ObjectMemory::Allocate(count * sizeof(T))); }
  void deallocate(T* memory, std::size_t count) noexcept { ObjectMemory::Free(memory, count * sizeof(T)); }

  template <class U>
  bool operator==(const ObjectAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine

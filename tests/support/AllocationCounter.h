#pragma once
// Counts the heap allocations of a test program while a test asks for it.
// Include it in exactly one source file of a test program: it replaces the
// program's operator new and delete.
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/core/ObjectMemory.h"

namespace testing_support {

class AllocationCounter {
 public:
  static void Start() {
    s_allocations = 0;
    s_pooledAtStart = engine::ObjectMemory::PooledAllocationCount();
    s_counting = true;
  }
  // The allocations since Start(), game objects and components included.
  static long Stop() {
    s_counting = false;
    return s_allocations + static_cast<long>(engine::ObjectMemory::PooledAllocationCount() - s_pooledAtStart);
  }
  // Only the general heap's calls since Start(): what the object memory hands
  // out again (routine frames, recycled objects) is left out.
  static long StopHeapOnly() {
    s_counting = false;
    return s_allocations;
  }
  static void Count() {
    if (s_counting) ++s_allocations;
  }

 private:
  static inline bool s_counting = false;
  static inline long s_allocations = 0;
  static inline std::uint64_t s_pooledAtStart = 0;
};

}  // namespace testing_support

// Our delete frees what our new took from malloc; GCC cannot see the pairing.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  testing_support::AllocationCounter::Count();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/core/CacheLine.h"

namespace engine {

// Memory for the engine's many small, long-lived objects (game objects and
// components). They come from large blocks, each size in runs of its own in
// the order they are made, so the same part of a thousand units lies side by
// side (a pass over the units reads it as a stream) and a battle spans few
// pages; on Linux the blocks ask for huge pages. Freed memory is kept for the
// next object of the same size. Single-threaded, like the objects. Sanitizer
// builds poison what is not handed out and hold freed memory back a while,
// so use after free and overflows are caught here too.
class ObjectMemory {
 public:
  static constexpr std::size_t kMaxPooledSize = 1024;
  static constexpr std::size_t kBlockBytes = std::size_t{2} << 20;  // one huge page

  static constexpr std::size_t kLineBytes = kCacheLineBytes;

  static void* Allocate(std::size_t size);
  static void Free(void* memory, std::size_t size) noexcept;
  // For objects whose hot fields are laid out by cache line: the memory
  // starts on a line. Freed with FreeLineAligned and the same size.
  static void* AllocateLineAligned(std::size_t size);
  static void FreeLineAligned(void* memory, std::size_t size) noexcept;
  // Allocations served from the blocks so far (the rest went to the global
  // operator new): counters of heap use in tests and benchmarks add these.
  static std::uint64_t PooledAllocationCount();
  // Bytes taken from the system for the blocks; they are kept for reuse.
  static std::size_t ReservedBytes();
};

// Base that routes a class's `new` and `delete` through ObjectMemory.
class PooledObject {
 public:
  static void* operator new(std::size_t size) { return ObjectMemory::Allocate(size); }
  static void operator delete(void* memory, std::size_t size) noexcept { ObjectMemory::Free(memory, size); }
  // Over-aligned classes keep the general heap's aligned allocation.
  static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
  static void operator delete(void* memory, std::size_t, std::align_val_t alignment) noexcept {
    ::operator delete(memory, alignment);  // unsized: clang leaves sized delete off by default
  }
};

// The same for classes that place their hot fields by cache line.
class LineAlignedPooledObject {
 public:
  static void* operator new(std::size_t size) { return ObjectMemory::AllocateLineAligned(size); }
  static void operator delete(void* memory, std::size_t size) noexcept { ObjectMemory::FreeLineAligned(memory, size); }
};

}  // namespace engine

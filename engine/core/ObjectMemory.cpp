#include "engine/core/ObjectMemory.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define STICKCROWNS_HUGE_PAGES 1
#endif

#include "engine/core/internal/SanitizerBuild.h"
#ifdef STICKCROWNS_ASAN
#define STICKCROWNS_PLAIN_HEAP 1
#endif

namespace engine {
namespace {

#ifndef STICKCROWNS_PLAIN_HEAP
constexpr std::size_t kGrain = 16;
constexpr std::size_t kBlockBytes = ObjectMemory::kBlockBytes;

struct FreeSlot {
  FreeSlot* next;
};

struct BlockRelease {
  void operator()(std::byte* block) const { std::free(block); }
};

class Pool {
 public:
  void* Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (FreeSlot* slot = m_free[cls]) {
      m_free[cls] = slot->next;
      return slot;
    }
    const std::size_t bytes = cls * kGrain;
    if (static_cast<std::size_t>(m_end - m_cursor) < bytes) AddBlock();
    void* memory = m_cursor;
    m_cursor += bytes;
    return memory;
  }

  std::size_t ReservedBytes() const { return m_blocks.size() * kBlockBytes; }

  void Free(void* memory, std::size_t size) {
    auto* slot = static_cast<FreeSlot*>(memory);
    const std::size_t cls = ClassOf(size);
    slot->next = m_free[cls];
    m_free[cls] = slot;
  }

 private:
  static std::size_t ClassOf(std::size_t size) { return size == 0 ? 1 : (size + kGrain - 1) / kGrain; }

  void AddBlock() {
    std::unique_ptr<std::byte, BlockRelease> block(
        static_cast<std::byte*>(std::aligned_alloc(kBlockBytes, kBlockBytes)));
    if (!block) throw std::bad_alloc();
#ifdef STICKCROWNS_HUGE_PAGES
    ::madvise(block.get(), kBlockBytes, MADV_HUGEPAGE);  // a hint; refusal is harmless
#endif
    m_cursor = block.get();
    m_end = m_cursor + kBlockBytes;
    m_blocks.push_back(std::move(block));
  }

  std::array<FreeSlot*, ObjectMemory::kMaxPooledSize / kGrain + 1> m_free{};
  std::vector<std::unique_ptr<std::byte, BlockRelease>> m_blocks;
  std::byte* m_cursor = nullptr;
  std::byte* m_end = nullptr;
};

// Never destroyed: objects held by statics may be freed after it at exit.
Pool& ThePool() {
  alignas(Pool) static unsigned char storage[sizeof(Pool)];
  static Pool& pool = *::new (storage) Pool();
  return pool;
}

#endif

std::uint64_t g_pooledAllocations = 0;

}  // namespace

void* ObjectMemory::Allocate(std::size_t size) {
#ifdef STICKCROWNS_PLAIN_HEAP
  return ::operator new(size);
#else
  if (size > kMaxPooledSize) return ::operator new(size);
  ++g_pooledAllocations;
  return ThePool().Allocate(size);
#endif
}

void ObjectMemory::Free(void* memory, std::size_t size) noexcept {
  if (!memory) return;
#ifdef STICKCROWNS_PLAIN_HEAP
  (void)size;
  ::operator delete(memory);
#else
  if (size > kMaxPooledSize) {
    ::operator delete(memory);
    return;
  }
  ThePool().Free(memory, size);
#endif
}

std::uint64_t ObjectMemory::PooledAllocationCount() { return g_pooledAllocations; }

std::size_t ObjectMemory::ReservedBytes() {
#ifdef STICKCROWNS_PLAIN_HEAP
  return 0;
#else
  return ThePool().ReservedBytes();
#endif
}

}  // namespace engine

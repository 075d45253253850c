#include "engine/core/ObjectMemory.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define STICKCROWNS_HUGE_PAGES 1
#endif

#include "engine/core/CacheLine.h"
#include "engine/core/internal/SanitizerBuild.h"
#ifdef STICKCROWNS_ASAN
#include <sanitizer/asan_interface.h>

// The sanitizer sees the pool's memory as the program does: carved but not
// handed out, or freed, it is poisoned, and a freed slot waits in a
// quarantine before reuse, so a use after free is caught, not read.
#define POISON(at, bytes) ASAN_POISON_MEMORY_REGION(at, bytes)
#define UNPOISON(at, bytes) ASAN_UNPOISON_MEMORY_REGION(at, bytes)
#else
#define POISON(at, bytes) ((void)(at), (void)(bytes))
#define UNPOISON(at, bytes) ((void)(at), (void)(bytes))
#endif

namespace engine {
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kBlockBytes = ObjectMemory::kBlockBytes;

struct FreeSlot {
  FreeSlot* next;
};

struct BlockRelease {
  void operator()(std::byte* block) const { std::free(block); }
};

constexpr std::size_t kLine = kCacheLineBytes;

// Each size class carves its objects from runs of its own, so the objects of
// one kind (a unit's behaviour, its mover, its agent) lie side by side in the
// order they were made: a pass over the units of a battle reads each kind as
// a stream instead of hopping through every unit's parts.
constexpr std::size_t kRunBytes = std::size_t{64} << 10;
static_assert(kBlockBytes % kRunBytes == 0, "blocks split into whole runs");
static_assert(kRunBytes % kLine == 0 && kRunBytes >= 16 * ObjectMemory::kMaxPooledSize,
              "a run starts on a line and holds many of its largest objects");

class Pool {
 public:
  void* Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    void* memory = Take(m_free[cls], m_runs[cls], cls * kGrain, kGrain);
    UNPOISON(memory, size);
    return memory;
  }

  // Line-aligned memory has lists and runs of its own, so a slot from an
  // unaligned allocation is never handed out for it.
  void* AllocateLineAligned(std::size_t size) {
    const std::size_t cls = LineClassOf(size);
    void* memory = Take(m_lineFree[cls], m_lineRuns[cls], cls * kLine, kLine);
    UNPOISON(memory, size);
    return memory;
  }

  void FreeLineAligned(void* memory, std::size_t size) {
    Release(m_lineFree[LineClassOf(size)], memory, LineClassOf(size) * kLine);
  }

  std::size_t ReservedBytes() const { return m_blocks.size() * kBlockBytes; }

  void Free(void* memory, std::size_t size) { Release(m_free[ClassOf(size)], memory, ClassOf(size) * kGrain); }

 private:
  struct Run {
    std::byte* cursor = nullptr;
    std::byte* end = nullptr;
  };

  static std::size_t ClassOf(std::size_t size) { return size == 0 ? 1 : (size + kGrain - 1) / kGrain; }
  static std::size_t LineClassOf(std::size_t size) { return size == 0 ? 1 : (size + kLine - 1) / kLine; }

  // The list links live in the free slots themselves: opened only to follow them.
  static void* Pop(FreeSlot*& head) {
    FreeSlot* slot = head;
    if (!slot) return nullptr;
    UNPOISON(slot, sizeof(FreeSlot));
    head = slot->next;
    return slot;
  }
  static void Push(FreeSlot*& head, void* memory, std::size_t slotBytes) {
    UNPOISON(memory, sizeof(FreeSlot));
    auto* slot = static_cast<FreeSlot*>(memory);
    slot->next = head;
    head = slot;
    POISON(memory, slotBytes);
  }

#ifdef STICKCROWNS_ASAN
  // A ring, made once: the quarantine itself makes no heap call per free.
  void Release(FreeSlot*& head, void* memory, std::size_t slotBytes) {
    POISON(memory, slotBytes);
    if (m_quarantine.empty()) m_quarantine.resize(kQuarantineSlots);
    if (m_quarantined == kQuarantineSlots) {
      const Quarantined oldest = m_quarantine[m_oldest];
      Push(*oldest.head, oldest.memory, oldest.bytes);
      m_quarantine[m_oldest] = {&head, memory, slotBytes};
      m_oldest = (m_oldest + 1) % kQuarantineSlots;
      return;
    }
    m_quarantine[(m_oldest + m_quarantined) % kQuarantineSlots] = {&head, memory, slotBytes};
    ++m_quarantined;
  }
  void FlushQuarantine() {
    for (std::size_t i = 0; i < m_quarantined; ++i) {
      const Quarantined& q = m_quarantine[(m_oldest + i) % kQuarantineSlots];
      Push(*q.head, q.memory, q.bytes);
    }
    m_oldest = 0;
    m_quarantined = 0;
  }
  struct Quarantined {
    FreeSlot** head;
    void* memory;
    std::size_t bytes;
  };
  static constexpr std::size_t kQuarantineSlots = 1 << 14;
  std::vector<Quarantined> m_quarantine;
  std::size_t m_oldest = 0;       // the ring's first entry
  std::size_t m_quarantined = 0;  // entries held
#else
  static void Release(FreeSlot*& head, void* memory, std::size_t slotBytes) { Push(head, memory, slotBytes); }
  static void FlushQuarantine() {}
#endif

  // A freed slot of the size, else fresh memory from the class's run.
  // Quarantined slots are taken back before the pool would grow, so a
  // sanitizer build grows like any other.
  void* Take(FreeSlot*& head, Run& run, std::size_t bytes, std::size_t alignment) {
    if (void* reused = Pop(head)) return reused;
    if (!FitsInRun(run, bytes, alignment) && !RunLeftInBlock()) {
      FlushQuarantine();
      if (void* reused = Pop(head)) return reused;
    }
    return Carve(run, bytes, alignment);
  }

  // Runs start on a run boundary (blocks start on a huge page), so offsets
  // and addresses align alike.
  static std::byte* Aligned(std::byte* at, std::size_t alignment) {
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    return at + ((alignment - address % alignment) % alignment);
  }
  static bool FitsInRun(const Run& run, std::size_t bytes, std::size_t alignment) {
    return run.cursor && static_cast<std::size_t>(run.end - Aligned(run.cursor, alignment)) >= bytes;
  }
  bool RunLeftInBlock() const { return m_blockCursor && m_blockCursor != m_blockEnd; }

  void* Carve(Run& run, std::size_t bytes, std::size_t alignment) {
    if (!FitsInRun(run, bytes, alignment)) {
      if (!RunLeftInBlock()) AddBlock();
      run.cursor = m_blockCursor;
      run.end = m_blockCursor + kRunBytes;
      m_blockCursor = run.end;
    }
    std::byte* memory = Aligned(run.cursor, alignment);
    run.cursor = memory + bytes;
    return memory;
  }

  void AddBlock() {
    std::unique_ptr<std::byte, BlockRelease> block(
        static_cast<std::byte*>(std::aligned_alloc(kBlockBytes, kBlockBytes)));
    if (!block) throw std::bad_alloc();
#ifdef STICKCROWNS_HUGE_PAGES
    ::madvise(block.get(), kBlockBytes, MADV_HUGEPAGE);  // a hint; refusal is harmless
#endif
    POISON(block.get(), kBlockBytes);  // opened as it is handed out
    m_blockCursor = block.get();
    m_blockEnd = block.get() + kBlockBytes;
    m_blocks.push_back(std::move(block));
  }

  static constexpr std::size_t kClasses = ObjectMemory::kMaxPooledSize / kGrain + 1;
  static constexpr std::size_t kLineClasses = ObjectMemory::kMaxPooledSize / kLine + 1;
  std::array<FreeSlot*, kClasses> m_free{};
  std::array<FreeSlot*, kLineClasses> m_lineFree{};
  std::array<Run, kClasses> m_runs{};
  std::array<Run, kLineClasses> m_lineRuns{};
  std::vector<std::unique_ptr<std::byte, BlockRelease>> m_blocks;
  std::byte* m_blockCursor = nullptr;  // the next run of the newest block
  std::byte* m_blockEnd = nullptr;
};

// Never destroyed: objects held by statics may be freed after it at exit.
Pool& ThePool() {
  alignas(Pool) static unsigned char storage[sizeof(Pool)];
  static Pool& pool = *::new (storage) Pool();
  return pool;
}

std::uint64_t g_pooledAllocations = 0;

}  // namespace

namespace {

// Line-aligned memory past the pooled sizes keeps its alignment from the general heap.
void* Take(std::size_t size, bool lineAligned) {
  if (size > ObjectMemory::kMaxPooledSize) {
    return lineAligned ? ::operator new(size, std::align_val_t{ObjectMemory::kLineBytes}) : ::operator new(size);
  }
  ++g_pooledAllocations;
  return lineAligned ? ThePool().AllocateLineAligned(size) : ThePool().Allocate(size);
}

void Give(void* memory, std::size_t size, bool lineAligned) noexcept {
  if (!memory) return;
  if (size > ObjectMemory::kMaxPooledSize) {
    if (lineAligned) {
      ::operator delete(memory, std::align_val_t{ObjectMemory::kLineBytes});
    } else {
      ::operator delete(memory);
    }
    return;
  }
  if (lineAligned) {
    ThePool().FreeLineAligned(memory, size);
  } else {
    ThePool().Free(memory, size);
  }
}

}  // namespace

void* ObjectMemory::Allocate(std::size_t size) { return Take(size, false); }
void ObjectMemory::Free(void* memory, std::size_t size) noexcept { Give(memory, size, false); }
void* ObjectMemory::AllocateLineAligned(std::size_t size) { return Take(size, true); }
void ObjectMemory::FreeLineAligned(void* memory, std::size_t size) noexcept { Give(memory, size, true); }

std::uint64_t ObjectMemory::PooledAllocationCount() { return g_pooledAllocations; }

std::size_t ObjectMemory::ReservedBytes() {
  return ThePool().ReservedBytes();
}

}  // namespace engine

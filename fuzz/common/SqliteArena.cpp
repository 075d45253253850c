#include "fuzz/common/SqliteArena.h"

#include <sqlite3.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define STICKCROWNS_ARENA_SHADOW 1
#endif
#endif

// Headers sit in poisoned shadow, and the arena's branches would only add
// noise to the coverage that guides the fuzzer.
#define ARENA_INTERNAL __attribute__((no_sanitize("address", "coverage")))

namespace fuzz {
namespace {

// Every block starts with one; SQLite's bytes follow, 16-byte aligned.
struct BlockHeader {
  std::size_t blockBytes;  // header included; above kLargestClassBytes the block is a mapping of its own
  BlockHeader* nextFree;
};
static_assert(sizeof(BlockHeader) == 16);

constexpr std::size_t kHeaderBytes = sizeof(BlockHeader);
constexpr int kSmallestShift = 5;  // 32-byte blocks
constexpr int kLargestShift = 20;  // larger requests (a huge value in a fuzzed file) map their own pages
constexpr std::size_t kSmallestClassBytes = std::size_t{1} << kSmallestShift;
constexpr std::size_t kLargestClassBytes = std::size_t{1} << kLargestShift;
constexpr std::size_t kChunkBytes = std::size_t{16} << 20;
constexpr std::size_t kPageBytes = 4096;

ARENA_INTERNAL void MarkUnusable(void* memory, std::size_t bytes) {
#ifdef STICKCROWNS_ARENA_SHADOW
  __asan_poison_memory_region(memory, bytes);
#else
  (void)memory;
  (void)bytes;
#endif
}

ARENA_INTERNAL void MarkUsable(void* memory, std::size_t bytes) {
#ifdef STICKCROWNS_ARENA_SHADOW
  __asan_unpoison_memory_region(memory, bytes);
#else
  (void)memory;
  (void)bytes;
#endif
}

ARENA_INTERNAL void* MapPages(std::size_t bytes) {
  void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return memory == MAP_FAILED ? nullptr : memory;
}

ARENA_INTERNAL std::size_t RoundUp(std::size_t value, std::size_t step) { return (value + step - 1) / step * step; }

// The whole block, header included, that a request of `bytes` takes.
ARENA_INTERNAL std::size_t BlockBytesFor(std::size_t bytes) {
  const std::size_t needed = bytes + kHeaderBytes;
  if (needed > kLargestClassBytes) return RoundUp(needed, kPageBytes);
  return std::max(std::bit_ceil(needed), kSmallestClassBytes);
}

ARENA_INTERNAL std::size_t ClassOf(std::size_t blockBytes) {
  return static_cast<std::size_t>(std::countr_zero(blockBytes) - kSmallestShift);
}

ARENA_INTERNAL BlockHeader* HeaderOf(void* memory) { return static_cast<BlockHeader*>(memory) - 1; }

ARENA_INTERNAL void* PayloadOf(BlockHeader* header) { return header + 1; }

class Arena {
 public:
  ARENA_INTERNAL void* Allocate(std::size_t bytes) {
    const std::size_t blockBytes = BlockBytesFor(bytes);
    BlockHeader* header = blockBytes > kLargestClassBytes ? MapLarge(blockBytes) : TakeSmall(blockBytes);
    if (!header) return nullptr;
    void* payload = PayloadOf(header);
    // All of it: SQLite grows strings into the room Size reports.
    MarkUsable(payload, blockBytes - kHeaderBytes);
    return payload;
  }

  ARENA_INTERNAL void Free(void* memory) {
    BlockHeader* header = HeaderOf(memory);
    const std::size_t blockBytes = header->blockBytes;
    if (blockBytes > kLargestClassBytes) {
      // A later mapping at the same address must not inherit stale shadow.
      MarkUsable(header, blockBytes);
      ::munmap(header, blockBytes);
      return;
    }
    MarkUnusable(memory, blockBytes - kHeaderBytes);
    BlockHeader*& head = m_free[ClassOf(blockBytes)];
    header->nextFree = head;
    head = header;
  }

  ARENA_INTERNAL void* Resize(void* memory, std::size_t bytes) {
    const std::size_t room = Usable(memory);
    if (bytes <= room && BlockBytesFor(bytes) == room + kHeaderBytes) return memory;
    void* moved = Allocate(bytes);
    if (!moved) return nullptr;
    std::memcpy(moved, memory, std::min(room, bytes));
    Free(memory);
    return moved;
  }

  ARENA_INTERNAL static std::size_t Usable(void* memory) { return HeaderOf(memory)->blockBytes - kHeaderBytes; }

 private:
  ARENA_INTERNAL BlockHeader* TakeSmall(std::size_t blockBytes) {
    BlockHeader*& head = m_free[ClassOf(blockBytes)];
    if (BlockHeader* reused = head) {
      head = reused->nextFree;
      return reused;
    }
    if (static_cast<std::size_t>(m_end - m_cursor) < blockBytes && !AddChunk()) return nullptr;
    auto* header = reinterpret_cast<BlockHeader*>(m_cursor);
    m_cursor += blockBytes;
    header->blockBytes = blockBytes;
    return header;
  }

  // The rest of the old chunk is given up: blocks are reused through the free
  // lists, so chunks run out only while SQLite's peak use grows.
  ARENA_INTERNAL bool AddChunk() {
    auto* chunk = static_cast<std::byte*>(MapPages(kChunkBytes));
    if (!chunk) return false;
    MarkUnusable(chunk, kChunkBytes);
    m_cursor = chunk;
    m_end = chunk + kChunkBytes;
    return true;
  }

  ARENA_INTERNAL static BlockHeader* MapLarge(std::size_t blockBytes) {
    auto* header = static_cast<BlockHeader*>(MapPages(blockBytes));
    if (!header) return nullptr;
    MarkUnusable(header, kHeaderBytes);
    header->blockBytes = blockBytes;
    return header;
  }

  std::array<BlockHeader*, kLargestShift - kSmallestShift + 1> m_free{};
  std::byte* m_cursor = nullptr;
  std::byte* m_end = nullptr;
};

// Never destroyed (nothing to destroy): the shared store closes its database
// from a static destructor at exit and frees into the arena then.
constinit Arena g_arena;

// SQLite asks for sizes as int and never for 0 or less; the guards are cheap.
ARENA_INTERNAL void* Malloc(int bytes) {
  return bytes > 0 ? g_arena.Allocate(static_cast<std::size_t>(bytes)) : nullptr;
}

ARENA_INTERNAL void Free(void* memory) {
  if (memory) g_arena.Free(memory);
}

ARENA_INTERNAL void* Realloc(void* memory, int bytes) {
  if (!memory) return Malloc(bytes);
  if (bytes <= 0) return nullptr;
  return g_arena.Resize(memory, static_cast<std::size_t>(bytes));
}

ARENA_INTERNAL int Size(void* memory) { return memory ? static_cast<int>(Arena::Usable(memory)) : 0; }

ARENA_INTERNAL int Roundup(int bytes) {
  if (bytes <= 0) return bytes;
  return static_cast<int>(BlockBytesFor(static_cast<std::size_t>(bytes)) - kHeaderBytes);
}

int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

}  // namespace

bool SqliteArena::Install() {
  const sqlite3_mem_methods methods{Malloc, Free, Realloc, Size, Roundup, Init, Shutdown, nullptr};
  int rc = sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
  // Counting every block costs a lock per call; nothing here reads the counts.
  if (rc == SQLITE_OK) rc = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  if (rc == SQLITE_OK) return true;
  std::fprintf(stderr, "fuzz: SQLite kept its own memory (%s); it runs on the sanitizer's heap, slower\n",
               sqlite3_errstr(rc));
  return false;
}

}  // namespace fuzz

#include "engine/core/internal/LifeTokenPool.h"

#include <new>

#include "engine/core/internal/SanitizerBuild.h"

#ifdef STICKCROWNS_ASAN
#include <sanitizer/asan_interface.h>
// A freed token is poisoned, so a Ref that outlives its token still reports
// as a use after free under the address sanitizer.
#define POISON_TOKEN(p) ASAN_POISON_MEMORY_REGION((p), sizeof(detail::LifeToken))
#define UNPOISON_TOKEN(p) ASAN_UNPOISON_MEMORY_REGION((p), sizeof(detail::LifeToken))
#else
#define POISON_TOKEN(p) ((void)(p))
#define UNPOISON_TOKEN(p) ((void)(p))
#endif

namespace engine::core_internal {

LifeTokenPool& LifeTokenPool::Instance() {
  // Never destroyed: Refs held by statics may release their tokens after
  // everything else has gone at exit.
  alignas(LifeTokenPool) static unsigned char storage[sizeof(LifeTokenPool)];
  static LifeTokenPool& pool = *::new (storage) LifeTokenPool();
  return pool;
}

detail::LifeToken* LifeTokenPool::Allocate() {
  if (!m_free) AddBlock();
  Slot* slot = m_free;
  UNPOISON_TOKEN(slot);
  m_free = slot->next;
  return ::new (&slot->token) detail::LifeToken();
}

void LifeTokenPool::Free(detail::LifeToken* token) {
  if (!token) return;
  auto* slot = reinterpret_cast<Slot*>(token);
  slot->next = m_free;
  m_free = slot;
  POISON_TOKEN(slot);
}

void LifeTokenPool::AddBlock() {
  auto block = std::make_unique<Slot[]>(kSlotsPerBlock);
  // Handed out in address order, so tokens made one after another sit side by side.
  for (std::size_t i = kSlotsPerBlock; i-- > 0;) {
    block[i].next = m_free;
    m_free = &block[i];
    POISON_TOKEN(&block[i]);
  }
  m_blocks.push_back(std::move(block));
}

}  // namespace engine::core_internal

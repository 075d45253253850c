#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/RefTarget.h"

namespace engine::core_internal {

// Life tokens come from large blocks instead of the general heap: every Ref
// read touches one, and tokens made together (one unit's parts) then share
// cache lines instead of lying scattered between other allocations.
// Single-threaded, as Refs are.
class LifeTokenPool {
 public:
  static LifeTokenPool& Instance();

  detail::LifeToken* Allocate();
  void Free(detail::LifeToken* token);

  std::size_t BlockCount() const { return m_blocks.size(); }

 private:
  union Slot {
    Slot() : next(nullptr) {}
    detail::LifeToken token;
    Slot* next;
  };
  static constexpr std::size_t kSlotsPerBlock = 4096;

  void AddBlock();

  std::vector<std::unique_ptr<Slot[]>> m_blocks;
  Slot* m_free = nullptr;
};

}  // namespace engine::core_internal

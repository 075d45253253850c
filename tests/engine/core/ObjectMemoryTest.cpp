#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/ObjectMemory.h"

using engine::ObjectMemory;

namespace {

struct Block {
  void* memory;
  std::size_t size;
  unsigned char fill;
};

bool Intact(const Block& b) {
  const auto* bytes = static_cast<const unsigned char*>(b.memory);
  for (std::size_t i = 0; i < b.size; ++i) {
    if (bytes[i] != b.fill) return false;
  }
  return true;
}

// Sizes across the pooled classes and past them; frees in between hand
// memory back and forth between classes, which must never overlap or move.
TEST(ObjectMemoryTest, BlocksStayAlignedApartAndIntactThroughFreesAndReuse) {
  std::vector<Block> live;
  auto allocate = [&](std::size_t size, int n) {
    void* memory = ObjectMemory::Allocate(size);
    const auto fill = static_cast<unsigned char>(n);
    std::memset(memory, fill, size);
    live.push_back({memory, size, fill});
  };
  const std::size_t sizes[] = {1, 8, 16, 24, 200, 232, 1000, ObjectMemory::kMaxPooledSize, 4000};
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3000; ++i) allocate(sizes[static_cast<std::size_t>(i) % std::size(sizes)], i + round);
    for (std::size_t i = 0; i < live.size(); i += 2) {
      ASSERT_TRUE(Intact(live[i])) << "block " << i << " of size " << live[i].size;
      ObjectMemory::Free(live[i].memory, live[i].size);
      live[i].memory = nullptr;
    }
    std::erase_if(live, [](const Block& b) { return b.memory == nullptr; });
  }
  for (const Block& b : live) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.memory) % 16, 0u);
    EXPECT_TRUE(Intact(b));
    ObjectMemory::Free(b.memory, b.size);
  }
}

}  // namespace

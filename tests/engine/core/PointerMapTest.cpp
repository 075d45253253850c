/*
 * Runs PointerMap and std::unordered_map side by side through the same random operations and fails
 * at the first difference. A full sweep over the keys and a bulk removal follow, both checked
 * against the standard map.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <unordered_map>

#include "engine/core/PointerMap.h"

using engine::PointerMap;

namespace {

// Random inserts, replacements and removals against the standard map. Keys
// 16 bytes apart crowd into runs that wrap around the table's end, which is
// where removal has to move entries back into the hole.
TEST(PointerMapTest, AgreesWithAStandardMapThroughGrowthAndRemovals) {
  // Only the addresses matter as keys; the bytes are not read.
  alignas(16) static std::array<std::uint8_t, 16 * 600> arena{};
  auto key = [&](std::size_t n) { return static_cast<const void*>(&arena[16 * n]); };
  PointerMap<const void*, int> map;
  std::unordered_map<const void*, int> expected;
  // A fixed seed repeats the same sequence, so a failing step number can be reproduced.
  std::mt19937 random(7);
  for (int step = 0; step < 20000; ++step) {
    const void* k = key(random() % 600);
    // Half the steps assign, a quarter erase and a quarter look up.
    switch (random() % 4) {
      case 0:
      case 1:
        // The step number is a new value each time, so a stale or misplaced entry shows.
        map.Assign(k, step);
        expected[k] = step;
        break;
      case 2:
        ASSERT_EQ(map.Erase(k), expected.erase(k) == 1) << "step " << step;
        break;
      default: {
        const int* found = map.Find(k);
        const auto it = expected.find(k);
        ASSERT_EQ(found != nullptr, it != expected.end()) << "step " << step;
        if (found) {
          ASSERT_EQ(*found, it->second) << "step " << step;
        }
      }
    }
    ASSERT_EQ(map.Size(), expected.size());
  }
  for (std::size_t n = 0; n < 600; ++n) {
    const auto it = expected.find(key(n));
    const int* found = map.Find(key(n));
    ASSERT_EQ(found != nullptr, it != expected.end()) << "key " << n;
    if (found) {
      EXPECT_EQ(*found, it->second);
    }
  }

  map.EraseIf([](const void*, int value) { return value % 2 == 0; });
  std::erase_if(expected, [](const auto& item) { return item.second % 2 == 0; });
  // Equal sizes plus every expected key found means no even value was left behind.
  EXPECT_EQ(map.Size(), expected.size());
  for (const auto& [k, value] : expected) {
    const int* found = map.Find(k);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, value);
  }
  EXPECT_EQ(map.Find(nullptr), nullptr);
}

}  // namespace

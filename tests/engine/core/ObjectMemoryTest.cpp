#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectMemory.h"
#include "engine/core/Template.h"
#include "engine/core/internal/SanitizerBuild.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

using engine::ObjectMemory;

namespace {

struct Block {
  void* memory;
  std::size_t size;
  unsigned char fill;
  bool lineAligned;
};

void Release(const Block& b) {
  if (b.lineAligned) {
    ObjectMemory::FreeLineAligned(b.memory, b.size);
  } else {
    ObjectMemory::Free(b.memory, b.size);
  }
}

bool Intact(const Block& b) {
  const auto* bytes = static_cast<const unsigned char*>(b.memory);
  for (std::size_t i = 0; i < b.size; ++i) {
    if (bytes[i] != b.fill) return false;
  }
  return true;
}

// Sizes across the pooled classes and past them, plain and line-aligned in
// turn; frees in between hand memory back and forth between classes, which
// must never overlap or move, and line-aligned memory stays on its lines.
TEST(ObjectMemoryTest, BlocksStayAlignedApartAndIntactThroughFreesAndReuse) {
  std::vector<Block> live;
  auto allocate = [&](std::size_t size, int n) {
    const bool line = n % 3 == 0;
    void* memory = line ? ObjectMemory::AllocateLineAligned(size) : ObjectMemory::Allocate(size);
    const auto fill = static_cast<unsigned char>(n);
    std::memset(memory, fill, size);
    live.push_back({memory, size, fill, line});
  };
  const std::size_t sizes[] = {1, 8, 16, 24, 200, 232, 1000, ObjectMemory::kMaxPooledSize, 4000};
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3000; ++i) allocate(sizes[static_cast<std::size_t>(i) % std::size(sizes)], i + round);
    for (std::size_t i = 0; i < live.size(); i += 2) {
      ASSERT_TRUE(Intact(live[i])) << "block " << i << " of size " << live[i].size;
      Release(live[i]);
      live[i].memory = nullptr;
    }
    std::erase_if(live, [](const Block& b) { return b.memory == nullptr; });
  }
  for (const Block& b : live) {
    const auto address = reinterpret_cast<std::uintptr_t>(b.memory);
    EXPECT_EQ(address % 16, 0u);
#ifndef STICKCROWNS_ASAN  // sanitizer builds take everything from the general heap
    if (b.lineAligned) {
      EXPECT_EQ(address % ObjectMemory::kLineBytes, 0u) << "size " << b.size;
    }
#endif
    EXPECT_TRUE(Intact(b));
    Release(b);
  }
}

// Battle after battle in one run: the memory of destroyed objects serves
// the next ones, so the blocks stop growing after the first round.
class ObjectMemoryWorld : public testing_support::TestWorld {};

TEST_F(ObjectMemoryWorld, DestroyedObjectsMemoryServesTheNextOnes) {
  struct Probe : engine::Component {
    std::array<char, 200> payload{};
  };
  std::size_t afterFirstRound = 0;
  for (int round = 0; round < 4; ++round) {
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 3000; ++i) {
      engine::GameObject& object = Create("unit");
      object.AddComponent<Probe>();
      engine::GameObject::Create("part", &object.GetTransform()).AddComponent<Probe>();
      made.push_back(&object);
    }
    for (engine::GameObject* object : made) engine::GameObject::Destroy(*object);
    Step();
    if (round == 0) afterFirstRound = ObjectMemory::ReservedBytes();
  }
  EXPECT_EQ(ObjectMemory::ReservedBytes(), afterFirstRound);
}

// A battle instantiates shots every frame: their names come from the template
// without a copy of its (long) path each time, and renaming still works.
TEST_F(ObjectMemoryWorld, InstancesShareTheirTemplatesLongPathAsTheirName) {
  struct Spark : engine::Component {};
  engine::Template tmpl{"Effects/A path longer than any short string", [](engine::GameObject& root) {
                          root.AddComponent<Spark>();
                        }};
  std::string lastName;
  auto makeAndDrop = [&] {
    engine::GameObject& shot = engine::GameObject::Instantiate(tmpl);
    if (lastName != shot.Name()) lastName = shot.Name();
    engine::GameObject::Destroy(shot);
    Step();
  };
  for (int i = 0; i < 3; ++i) makeAndDrop();  // the engine's queues and their spares grow once
  testing_support::AllocationCounter::Start();
  for (int i = 0; i < 50; ++i) makeAndDrop();
  EXPECT_EQ(testing_support::AllocationCounter::StopHeapOnly(), 0);
  EXPECT_EQ(lastName, tmpl.path);

  engine::GameObject& renamed = engine::GameObject::Instantiate(tmpl);
  renamed.SetName("Renamed");
  EXPECT_EQ(renamed.Name(), "Renamed");
  tmpl.path = "Effects/Another path for the same recipe, also long";
  EXPECT_EQ(engine::GameObject::Instantiate(tmpl).Name(), tmpl.path) << "a changed path names the next instances";
  EXPECT_EQ(renamed.Name(), "Renamed");
}

}  // namespace

#ifdef STICKCROWNS_ASAN
#include <sanitizer/asan_interface.h>

namespace {

// The sanitizer watches pooled memory too: what is freed reads as a use after
// free until the pool hands it out again.
TEST(ObjectMemory, FreedPooledMemoryIsPoisonedUnderTheSanitizer) {
  void* memory = ObjectMemory::Allocate(40);
  EXPECT_FALSE(__asan_address_is_poisoned(memory));
  EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(memory) + 40)) << "the rest of the slot is off limits";
  ObjectMemory::Free(memory, 40);
  EXPECT_TRUE(__asan_address_is_poisoned(memory));
  void* aligned = ObjectMemory::AllocateLineAligned(100);
  ObjectMemory::FreeLineAligned(aligned, 100);
  EXPECT_TRUE(__asan_address_is_poisoned(aligned));
}

TEST_F(ObjectMemoryWorld, ADestroyedObjectAndItsTransformArePoisonedUnderTheSanitizer) {
  engine::GameObject& object = Create("doomed");
  const void* transform = &object.GetTransform();
  const void* objectMemory = &object;
  engine::GameObject::Destroy(object);
  Step();
  EXPECT_TRUE(__asan_address_is_poisoned(transform));
  EXPECT_TRUE(__asan_address_is_poisoned(objectMemory));
}

}  // namespace
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "game/units/ClosestTargetDetector.h"
#include "game/units/LowHPTargetDetector.h"
#include "tests/game/movement/MovementFixture.h"

// Counts heap allocations of this test program while a test asks for it.
namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

// Our delete frees what our new took from malloc; GCC cannot see the pairing.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace movement_tests {
namespace {

using engine::Vec3;

class DetectorAllocationTest : public MovementTest {};

TEST_F(DetectorAllocationTest, RepeatedSearchesAndTurnsAllocateNothing) {
  UnitOptions wounded;
  wounded.health = 6.f;
  UnitOptions archer;
  archer.key = "Archer";
  TestUnit owner = Spawn(red, {0.f, 0.f, 0.f}, wounded);
  for (int i = 0; i < 40; ++i) {
    const float x = static_cast<float>(i % 8) - 3.5f;
    const float z = static_cast<float>(i / 8) + 2.f;
    Spawn(blue, {x, 0.f, z}, i % 3 == 0 ? archer : UnitOptions{});
  }
  for (int i = 0; i < 20; ++i)
    Spawn(red, {static_cast<float>(i % 5) - 2.f, 0.f, -2.f - static_cast<float>(i / 5)}, wounded);
  Wall({0.f, 1.f, 1.f}, {1.f, 2.f, 0.4f});
  Ready();
  game::ClosestTargetDetector fighter(*owner.unit, {1.5f, 10.f, game::TargetType::Enemies});
  game::LowHPTargetDetector healer(*owner.unit, {3.f, 10.f, game::TargetType::Allies});
  const std::vector<std::string> kinds{"Archer"};

  long found = 0;
  auto searchOnce = [&](int round) {
    engine::Transform* target = nullptr;
    game::Unit* unit = nullptr;
    found += fighter.LookForTarget(target) ? 1 : 0;
    found += healer.LookForTarget(target) ? 1 : 0;
    found += fighter.IsUnitInDetectionRadius(kinds, unit) ? 1 : 0;
    owner.mover->Rotate(round % 2 == 0 ? Vec3{1.f, 0.f, 0.f} : Vec3{-1.f, 0.f, 0.f});
  };
  searchOnce(0);  // buffers grow to the crowd once
  g_allocations = 0;
  g_counting = true;
  for (int round = 0; round < 200; ++round) searchOnce(round);
  g_counting = false;
  EXPECT_EQ(g_allocations, 0);
  EXPECT_EQ(found, 3 * 201) << "every search had something to find";
}

}  // namespace
}  // namespace movement_tests

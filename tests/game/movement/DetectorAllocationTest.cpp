/*
 * Checks that target searches and turning make no heap allocations once their buffers have grown.
 * One owner, with a crowd of enemies in front and wounded allies behind, runs a warm-up round and
 * then 200 counted rounds of the same work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/units/ClosestTargetDetector.h"
#include "game/units/LowHPTargetDetector.h"
#include "tests/game/movement/MovementFixture.h"
#include "tests/support/AllocationCounter.h"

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
  // Built ahead of the counted part, so that its own allocations are not measured.
  const std::vector<std::string> kinds{"Archer"};

  // Three searches per round over 201 rounds, warm-up included, must give 603 hits; without this,
  // searches that found nothing could pass as free of allocations.
  long found = 0;
  auto searchOnce = [&](int round) {
    engine::Transform* target = nullptr;
    game::Unit* unit = nullptr;
    found += fighter.LookForTarget(target) ? 1 : 0;
    found += healer.LookForTarget(target) ? 1 : 0;
    found += fighter.IsUnitInDetectionRadius(kinds, unit) ? 1 : 0;
    // The direction flips each round, so the model keeps having something to turn towards.
    owner.mover->Rotate(round % 2 == 0 ? Vec3{1.f, 0.f, 0.f} : Vec3{-1.f, 0.f, 0.f});
  };
  searchOnce(0);  // buffers grow to the crowd once
  testing_support::AllocationCounter::Start();
  for (int round = 0; round < 200; ++round) searchOnce(round);
  const long allocations = testing_support::AllocationCounter::Stop();
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(found, 3 * 201) << "every search had something to find";
}

}  // namespace
}  // namespace movement_tests

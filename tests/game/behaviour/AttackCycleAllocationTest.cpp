#include <gtest/gtest.h>

#include "tests/game/behaviour/BehaviourTestSupport.h"
#include "tests/support/AllocationCounter.h"

// Counts the heap allocations of this test program while a test asks for it.

namespace behaviour_tests {
namespace {

class AttackCycleAllocationTest : public BehaviourWorld {};

TEST_F(AttackCycleAllocationTest, FightingUnitsAllocateNothingFromCycleToCycle) {
  StartMatch();
  std::vector<UnitParts> fighters;
  for (int pair = 0; pair < 4; ++pair) {
    const float x = static_cast<float>(pair) * 4.f;
    fighters.push_back(Spawn(Recipe().Side(0).At({x, 0.f, 0.f})));
    fighters.push_back(Spawn(Recipe().Side(1).At({x, 0.f, 1.2f})));
  }
  for (const UnitParts& u : fighters) {
    u.health->SetMaxHealth(1e6f);
    u.health->SetCurrentHealth(1e6f);
  }
  ASSERT_TRUE(StepUntil(
      [&] { return std::all_of(fighters.begin(), fighters.end(), [](const UnitParts& u) { return u.InAttack(); }); },
      2.f));
  StepSeconds(2.5f);  // a couple of cycles: every subscription and buffer is in place
  for (UnitParts& u : fighters) u.attack->hits.reserve(64);  // the recorder's own buffer

  testing_support::AllocationCounter::Start();
  StepSeconds(5.f);
  const long allocations = testing_support::AllocationCounter::Stop();
  EXPECT_EQ(allocations, 0) << "state changes, animation events and hits of an attack cycle";
  EXPECT_GE(fighters[0].attack->hits.size(), 6u) << "the units kept fighting meanwhile";
  for (const UnitParts& u : fighters) EXPECT_TRUE(u.InAttack());
}

}  // namespace
}  // namespace behaviour_tests

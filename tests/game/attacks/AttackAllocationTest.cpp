/*
 * Checks that attacks allocate no memory once they are running: projectiles in flight, and
 * repeated sector hits. Both tests first do the work that may allocate, such as spawning, first
 * frames and a first attack, and only then count over a short stretch. Each also looks at the
 * targets' health, to confirm that the counted stretch did what it was meant to cover.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/units/ArrowsRangeAttack.h"
#include "game/units/FireballRangeAttack.h"
#include "game/units/LineRangeAttack.h"
#include "game/units/MeleeSectorAttackWithPush.h"
#include "tests/game/attacks/AttackFixture.h"
#include "tests/support/AllocationCounter.h"

namespace attack_tests {
namespace {

class AttackAllocationTest : public AttackTest {
 protected:
  // The std::function is built by the caller before Start runs, so its own storage is not counted.
  long CountAllocations(const std::function<void()>& work) {
    testing_support::AllocationCounter::Start();
    work();
    return testing_support::AllocationCounter::Stop();
  }
};

TEST_F(AttackAllocationTest, ProjectilesInFlightAllocateNothingPerFrame) {
  std::vector<TestUnit> targets;
  for (int i = 0; i < 10; ++i) targets.push_back(Spawn(blue, {static_cast<float>(i) * 2.f - 9.f, 0.f, 12.f}));
  for (int i = 0; i < 10; ++i) {
    TestUnit shooter = Spawn(red, {static_cast<float>(i) * 2.f - 9.f, 0.f, 0.f});
    game::BaseAttack* attack = nullptr;
    // Ten shooters share three kinds of attack: arrows for 0, 3, 6 and 9, line shells for 1, 4 and
    // 7, fireballs for 2, 5 and 8.
    switch (i % 3) {
      case 0:
        attack = &Arm<game::ArrowsRangeAttack>(shooter);
        break;
      case 1: {
        auto& line = Arm<game::LineRangeAttack>(shooter);
        // The targets are 12 units away, so a shell needs about a second. The two warm-up frames
        // and the counted 0.25 s end well before it lands.
        line.shellSpeed = 12.f;
        attack = &line;
        break;
      }
      default: {
        auto& fireball = Arm<game::FireballRangeAttack>(shooter);
        fireball.fireballSpeedInSec = 12.f;
        attack = &fireball;
      }
    }
    attack->SetTarget(*targets[static_cast<std::size_t>(i)].unit);
    attack->Attack(1.f);
  }
  Ready();
  Step(2);  // the first frames find every newcomer its place in the engine's lists

  const long allocations = CountAllocations([&] { StepSeconds(0.25f); });

  EXPECT_EQ(allocations, 0);
  for (const TestUnit& t : targets) EXPECT_FLOAT_EQ(t.Lost(), 0.f) << "still in flight while counting";
}

TEST_F(AttackAllocationTest, RepeatedSectorHitsAllocateNothing) {
  TestUnit brute = Spawn(red, {0.f, 0.f, 0.f});
  std::vector<TestUnit> crowd;
  for (int i = 0; i < 12; ++i) {
    // Lays out three rows of four: x runs from -1.5 to 1.5, and the integer division puts the rows
    // at z 1, 1.7 and 2.4. Unit 7 stands at x 1.5, z 1.7.
    crowd.push_back(Spawn(blue, {static_cast<float>(i % 4) - 1.5f, 0.f, 1.f + static_cast<float>(i / 4) * 0.7f},
                          {.maxHealth = 1000.f}));
  }
  auto& attack = Arm<game::MeleeSectorAttackWithPush>(brute);
  attack.attackAngle = 120.f;
  attack.SetTarget(*crowd[0].unit);
  Ready();
  attack.Attack(1.f);  // grows the reused buffers once
  // The recorded pushes belong to the test, not to the attack. There are at most 11 attacks per
  // unit, so 32 slots keep the vector from growing during the count.
  for (TestUnit& u : crowd) u.recorder->pushes.reserve(32);

  const long allocations = CountAllocations([&] {
    for (int i = 0; i < 10; ++i) attack.Attack(0.5f);
  });

  EXPECT_EQ(allocations, 0);
  // Without a real hit, a count of zero would prove nothing.
  EXPECT_GT(crowd[0].Lost(), 0.f);
}

}  // namespace
}  // namespace attack_tests

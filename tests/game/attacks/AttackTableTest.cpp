/*
 * Runs one set of checks over nine attack classes, so that a class is covered by adding a row
 * rather than a test. The rows live in Kinds(), and a test parameter carries just a row's index,
 * which Kind() turns back into the row inside the test body. Each row can add its attack to a
 * unit's brain; ArmWith then sets it up before anything is asked of it. The first suite checks the
 * numbers read at setup and an attack without a target, while the second crosses the rows with
 * three powers and follows one hit to the target's health.
 */
#include <functional>
#include <string>
#include <tuple>

#include "game/units/ArrowsRangeAttack.h"
#include "game/units/ClosestTargetDetector.h"
#include "game/units/FireballRangeAttack.h"
#include "game/units/FirewaveAreaRangeAttack.h"
#include "game/units/LineRangeAttack.h"
#include "game/units/LowHPTargetDetector.h"
#include "game/units/MeleeAttack.h"
#include "game/units/MeleeSectorAttack.h"
#include "game/units/MeleeSectorAttackWithPush.h"
#include "game/units/RangeAOEAttack.h"
#include "game/units/RangeHeal.h"
#include "tests/game/attacks/AttackFixture.h"

namespace attack_tests {
namespace {

using game::BaseAttack;

// One attack class as the table sees it.
struct AttackKind {
  // Ends up in the generated test names, so it must be unique among the rows and hold only
  // letters, digits and underscores, as GoogleTest requires.
  std::string name;
  std::function<BaseAttack&(engine::GameObject& brain)> add;
  bool scalesWithPower;  // the melee family
  bool heals;
};

// Erases the attack's type so that different classes fit one table. The optional configure step
// runs right after the component is added and therefore before ArmWith sees the attack. An empty
// std::function throws when called, hence the check in the lambda.
template <class A>
std::function<BaseAttack&(engine::GameObject&)> Adder(std::function<void(A&)> configure = {}) {
  return [configure](engine::GameObject& brain) -> BaseAttack& {
    A& attack = brain.AddComponent<A>();
    if (configure) configure(attack);
    return attack;
  };
}

const std::vector<AttackKind>& Kinds() {
  // Built on the first call and kept until the program ends, so references to rows stay valid and
  // an index means the same row in the parameter range and in the test.
  static const std::vector<AttackKind> kinds = {
      {"MeleeAttack", Adder<game::MeleeAttack>(), true, false},
      {"MeleeSectorAttack", Adder<game::MeleeSectorAttack>(), true, false},
      {"MeleeSectorAttackWithPush", Adder<game::MeleeSectorAttackWithPush>(), true, false},
      {"ArrowsRangeAttack", Adder<game::ArrowsRangeAttack>(), false, false},
      {"LineRangeAttack", Adder<game::LineRangeAttack>([](auto& a) { a.shellSpeed = 20.f; }), false, false},
      {"FireballRangeAttack", Adder<game::FireballRangeAttack>([](auto& a) { a.fireballSpeedInSec = 20.f; }), false,
       false},
      {"RangeAOEAttack", Adder<game::RangeAOEAttack>([](auto& a) { a.radius = 1.5f; }), false, false},
      {"FirewaveAreaRangeAttack", Adder<game::FirewaveAreaRangeAttack>(), false, false},
      {"RangeHeal", Adder<game::RangeHeal>(), false, true},
  };
  return kinds;
}

class AttackKindTest : public AttackTest, public ::testing::WithParamInterface<std::size_t> {
 protected:
  const AttackKind& Kind() const { return Kinds()[GetParam()]; }
};

std::string KindName(const ::testing::TestParamInfo<std::size_t>& info) { return Kinds()[info.param].name; }

TEST_P(AttackKindTest, InitializationReadsTheKindsNumbersAndScalesDamageByLevel) {
  TestUnit u = Spawn(red, {0.f, 0.f, 0.f});
  // The level must be set before ArmWith, since the damage is expected to be scaled already when
  // the attack is first read.
  u.unit->CardReference()->level = 2;
  BaseAttack& attack = ArmWith(u, Kind().add(*u.brain));

  EXPECT_FLOAT_EQ(attack.Damage(), kBaseDamage * (1.f + 2.f * kUpgradeDamagePercent));
  EXPECT_FLOAT_EQ(attack.AttackRange(), kAttackRange);
  EXPECT_FLOAT_EQ(attack.AttacksInterval(), kAttackInterval);
  EXPECT_FLOAT_EQ(attack.EnemyDetectionRadius(), kViewRange);
  EXPECT_EQ(attack.Owner(), u.unit);
  ASSERT_NE(attack.Detector(), nullptr);
  if (Kind().heals) {
    EXPECT_EQ(attack.GetTargetType(), game::TargetType::Allies);
    EXPECT_NE(dynamic_cast<game::LowHPTargetDetector*>(attack.Detector()), nullptr);
    EXPECT_EQ(attack.Detector()->WhoIsTarget(), red.AlliesLayers);
  } else {
    EXPECT_EQ(attack.GetTargetType(), game::TargetType::Enemies);
    EXPECT_NE(dynamic_cast<game::ClosestTargetDetector*>(attack.Detector()), nullptr);
    EXPECT_EQ(attack.Detector()->WhoIsTarget(), red.EnemiesLayers);
  }
}

TEST_P(AttackKindTest, WithoutATargetNothingHappens) {
  TestUnit u = Spawn(red, {0.f, 0.f, 0.f});
  // An enemy within reach, at 50 health, so that an attack picking a target by itself would show
  // as a change.
  TestUnit near = Spawn(blue, {0.f, 0.f, 1.f}, {.health = 50.f});
  BaseAttack& attack = ArmWith(u, Kind().add(*u.brain));
  testing_support::LogCapture log;
  // Counted after arming, so only what the attack itself puts into the bin can make a difference.
  const std::size_t spawnedBefore = BinCount();
  Ready();

  attack.Attack(1.f);
  StepSeconds(1.f);

  EXPECT_EQ(BinCount(), spawnedBefore);
  EXPECT_FLOAT_EQ(near.Health(), 50.f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The range excludes its end: nine rows give indices 0 to 8, and a new row is picked up without a
// change here.
INSTANTIATE_TEST_SUITE_P(EveryAttackClass, AttackKindTest, ::testing::Range<std::size_t>(0, Kinds().size()), KindName);

// A hit at power 1, 0.5 and 0: the melee family deals damage x power and
// announces even a zero hit; ranged and healing hits always carry the full amount.
class AttackPowerTest : public AttackTest, public ::testing::WithParamInterface<std::tuple<std::size_t, float>> {
 protected:
  const AttackKind& Kind() const { return Kinds()[std::get<0>(GetParam())]; }
  float Power() const { return std::get<1>(GetParam()); }
};

std::string PowerCaseName(const ::testing::TestParamInfo<std::tuple<std::size_t, float>>& info) {
  const float power = std::get<1>(info.param);
  // Scaling to a whole percentage keeps the decimal point out of the name: power 0.5 on the first
  // row gives "MeleeAttack_power50".
  return Kinds()[std::get<0>(info.param)].name + "_power" + std::to_string(static_cast<int>(power * 100.f));
}

TEST_P(AttackPowerTest, OneHitReachesTheTargetsHealthCreditedToTheAttacker) {
  TestUnit u = Spawn(red, {0.f, 0.f, 0.f});
  // The healer needs a wounded ally, or there would be no room to measure the gain; the other
  // kinds get an enemy.
  TestUnit target = Kind().heals ? Spawn(red, {0.f, 0.f, 2.f}, {.health = 50.f}) : Spawn(blue, {0.f, 0.f, 2.f});
  BaseAttack& attack = ArmWith(u, Kind().add(*u.brain));
  HealthLog log(*target.health);
  Ready();

  attack.SetTarget(*target.unit);
  attack.Attack(Power());
  StepSeconds(1.f);

  const float amount = Kind().scalesWithPower ? kBaseDamage * Power() : kBaseDamage;
  if (Kind().heals) {
    EXPECT_FLOAT_EQ(target.Health(), 50.f + amount);
    EXPECT_TRUE(log.damagedBy.empty());
  } else {
    EXPECT_FLOAT_EQ(target.Lost(), amount);
    ASSERT_EQ(log.damagedBy.size(), 1u) << "one hit, one damage event";
    EXPECT_EQ(log.damagedBy[0], u.unit);
  }
  // Holds for a heal as well, and for a melee hit at power 0, where the amount is 0 but one change
  // is still reported.
  EXPECT_EQ(log.changes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryAttackClass, AttackPowerTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, Kinds().size()),
                                            ::testing::Values(1.f, 0.5f, 0.f)),
                         PowerCaseName);

}  // namespace
}  // namespace attack_tests

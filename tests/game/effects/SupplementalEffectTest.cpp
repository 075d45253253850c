/*
 * Applies effects to units through their effects layer and checks current and maximum health while
 * the effect runs and after it ends. Each test sets a unit to known health, adds the effect and
 * steps the engine past the moments of interest. A one-time buff stays for good, a timed one gives
 * the old maximum back, and an effect made only for show leaves health alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/effects/MaxHealthBuff.h"
#include "game/effects/OnlyFxApply.h"
#include "game/effects/UnitEffectsLayer.h"
#include "game/units/UnitHealth.h"
#include "tests/support/UnitFixture.h"

namespace {

using game::MaxHealthBuff;
using game::UnitHealth;

class SupplementalEffectTest : public testing_support::UnitFixture {
 protected:
  // A standing unit whose health is set to `current` of `maximum`.
  game::Unit& UnitWith(float current, float maximum, engine::Vec3 at = {}) {
    game::Unit* unit = Spawn("Swordsman", Player(), at);
    EXPECT_NE(unit, nullptr);
    Step();
    // The maximum goes first, so that the current health is then set against the new limit.
    unit->Health()->SetMaxHealth(maximum);
    unit->Health()->SetCurrentHealth(current);
    return *unit;
  }
  // With inPercents the value is a fraction of the maximum, 0.25 for a quarter; without it, the
  // value is the new maximum itself.
  static std::shared_ptr<MaxHealthBuff> Buff(float value, bool inPercents, bool oneTime) {
    auto buff = std::make_shared<MaxHealthBuff>();
    buff->value = value;
    buff->inPercents = inPercents;
    buff->oneTime = oneTime;
    return buff;
  }
};

TEST_F(SupplementalEffectTest, OneTimeBuffRaisesMaximumAndHealthForGood) {
  const struct {
    float value;
    bool inPercents;
    float current, maximum;
    float expectedCurrent, expectedMaximum;
  } cases[] = {
      {0.25f, true, 60.f, 100.f, 85.f, 125.f},     // a quarter of the old maximum on both
      {200.f, false, 100.f, 100.f, 200.f, 200.f},  // to the value, healing the difference
      {0.25f, true, 100.f, 100.f, 125.f, 125.f},
  };
  for (const auto& c : cases) {
    game::Unit& unit = UnitWith(c.current, c.maximum);
    ASSERT_NE(unit.Effects(), nullptr) << "every unit carries an effects layer";
    unit.Effects()->AddEffect(Buff(c.value, c.inPercents, true));
    EXPECT_FLOAT_EQ(unit.Health()->CurrentHealth(), c.expectedCurrent) << c.value;
    EXPECT_FLOAT_EQ(unit.Health()->MaxHP(), c.expectedMaximum) << c.value;
    StepSeconds(3.f);
    EXPECT_FLOAT_EQ(unit.Health()->MaxHP(), c.expectedMaximum) << "never undone";
  }
}

TEST_F(SupplementalEffectTest, TimedBuffHoldsForItsDurationThenRestoresEvenAfterAHeal) {
  for (bool healedInBetween : {false, true}) {
    game::Unit& unit = UnitWith(60.f, 100.f);
    auto buff = Buff(0.25f, true, false);  // 2 s in 20 ticks
    unit.Effects()->AddEffect(buff);
    // Halfway through the two seconds, after several ticks. A raise on each of them would have
    // taken the maximum well beyond 125.
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(unit.Health()->MaxHP(), 125.f) << "raised once, not once per tick";
    EXPECT_FLOAT_EQ(unit.Health()->CurrentHealth(), 85.f);
    if (healedInBetween) unit.Health()->ApplyHeal(1000.f);
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(unit.Health()->MaxHP(), 100.f) << healedInBetween;
    // Unhealed, the 85 fits under the restored 100 and stays, so the 25 health gained is not taken
    // back. The heal fills the unit to 125, which the restored maximum cuts to 100.
    EXPECT_FLOAT_EQ(unit.Health()->CurrentHealth(), healedInBetween ? 100.f : 85.f)
        << "health above the restored maximum is capped";
  }
}

TEST_F(SupplementalEffectTest, OneSharedBuffRestoresEachUnitsOwnMaximum) {
  game::Unit& small = UnitWith(50.f, 50.f, {-3.f, 0.f, 0.f});
  game::Unit& big = UnitWith(400.f, 400.f, {3.f, 0.f, 0.f});
  // Both units get the same buff object, so a single remembered maximum would not do: 50 goes to
  // 75 and back, 400 to 600 and back.
  auto buff = Buff(0.5f, true, false);
  small.Effects()->AddEffect(buff);
  big.Effects()->AddEffect(buff);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(small.Health()->MaxHP(), 75.f);
  EXPECT_FLOAT_EQ(big.Health()->MaxHP(), 600.f);
  StepSeconds(2.f);
  EXPECT_FLOAT_EQ(small.Health()->MaxHP(), 50.f);
  EXPECT_FLOAT_EQ(big.Health()->MaxHP(), 400.f);
}

TEST_F(SupplementalEffectTest, OnlyFxApplyChangesNothing) {
  // At 70 of 100 there is room both ways, so healing would show as well as damage.
  game::Unit& unit = UnitWith(70.f, 100.f);
  unit.Effects()->AddEffect(std::make_shared<game::OnlyFxApply>());
  StepSeconds(2.5f);
  EXPECT_FLOAT_EQ(unit.Health()->CurrentHealth(), 70.f);
  EXPECT_FLOAT_EQ(unit.Health()->MaxHP(), 100.f);
}

}  // namespace

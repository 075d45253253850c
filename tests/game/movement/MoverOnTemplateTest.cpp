/*
 * Checks the mover on units spawned from the real templates, where the layout and the numbers come
 * from game data and not from a hand-built fixture. A swordsman is given a mover by the test, then
 * pushed and killed; a miner is checked with the mover it already carries.
 */
#include <gtest/gtest.h>

#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/CharacterCollider.h"
#include "engine/nav/DestinationFollower.h"
#include "engine/nav/PathAgent.h"
#include "game/units/Mover.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"
#include "tests/support/UnitFixture.h"

namespace {

using engine::Vec3;

// The mover on a real roster unit: the template's layout and the balance table.
class MoverOnTemplateTest : public testing_support::UnitFixture {
 protected:
  // Puts the mover on the "Brain" child and initializes it with the unit and its model, so the
  // mover has to find the body's components through the unit.
  game::Mover& AddMover(game::Unit& unit) {
    engine::Transform* brain = unit.GetTransform().Find("Brain");
    EXPECT_NE(brain, nullptr);
    game::Mover& mover = brain->GetGameObject().AddComponent<game::Mover>();
    mover.Initialize(unit, *unit.Model());
    return mover;
  }
};

TEST_F(MoverOnTemplateTest, FindsTheUnitsBodyAndTakesItsKindsNumbers) {
  game::Unit* unit = Spawn("Swordsman", Player(), {2.f, 0.f, -10.f});
  ASSERT_NE(unit, nullptr);
  game::Mover& mover = AddMover(*unit);
  engine::GameObject& body = unit->GetGameObject();
  EXPECT_EQ(mover.AStarMover(), body.GetComponent<engine::PathAgent>());
  // Only the miner trails its moving target; a fighter's destinations are the mover's alone.
  EXPECT_EQ(mover.DestinationSetter(), nullptr);
  EXPECT_FLOAT_EQ(mover.ColliderRadius(), body.GetComponent<engine::CharacterCollider>()->Radius());
  EXPECT_FLOAT_EQ(mover.ColliderHeight(), body.GetComponent<engine::CharacterCollider>()->Height());
  EXPECT_FLOAT_EQ(mover.MoveSpeed(), 3.f);  // "Swordsman_movSpeed"
  EXPECT_NEAR(unit->UnitTransform().Position().y, 0.05f, 1e-5f);
  // The same bit that Mover::AvoidanceBit gives for faction ID 0.
  EXPECT_EQ(body.GetComponent<engine::AvoidanceAgent>()->Layer(), 1u << 2);

  // "Swordsman_pushingResistance" is 0.2: four fifths of the push get through.
  Step();
  const Vec3 start = unit->UnitTransform().Position();
  mover.Push({5.f, 0.f, 0.f}, 0.4f);
  // The frame limit makes a push that never ends fail the check below instead of hanging the test.
  for (int frame = 0; frame < 120 && mover.IsPushing(); ++frame) Step();
  // The full push is 5 * 0.4 = 2 units, of which 0.8 gets through: 1.6 units. The tolerance is one
  // frame of travel, as a push ends on a frame boundary.
  EXPECT_NEAR(unit->UnitTransform().Position().x - start.x, 2.f * 0.8f, 5.f * 0.8f / 60.f + 1e-3f);

  // Damage equal to the health left is enough to kill, and death switches these three components
  // off at once, with no step in between.
  unit->Health()->ApplyDamage(unit->Health()->CurrentHealth(), nullptr);
  EXPECT_FALSE(body.GetComponent<engine::CharacterCollider>()->Enabled());
  EXPECT_FALSE(body.GetComponent<engine::PathAgent>()->Enabled());
  EXPECT_FALSE(body.GetComponent<engine::AvoidanceAgent>()->Enabled());
}

TEST_F(MoverOnTemplateTest, TheMinerAloneFollowsItsMovingTarget) {
  game::Unit* miner = Spawn("Miner", Player(), {2.f, 0.f, -10.f});
  ASSERT_NE(miner, nullptr);
  engine::Transform* brain = miner->GetTransform().Find("Brain");
  ASSERT_NE(brain, nullptr);
  game::Mover* mover = brain->GetGameObject().GetComponent<game::Mover>();
  ASSERT_NE(mover, nullptr);
  // Checked for null first, since the comparison below would also hold if both sides were null.
  EXPECT_NE(mover->DestinationSetter(), nullptr);
  EXPECT_EQ(mover->DestinationSetter(), miner->GetGameObject().GetComponent<engine::DestinationFollower>());
  EXPECT_FALSE(miner->GetGameObject().GetComponent<engine::PathAgent>()->EnableRotation());
}

}  // namespace

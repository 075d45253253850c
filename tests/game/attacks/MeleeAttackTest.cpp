#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "game/units/HitLedger.h"
#include "game/units/MeleeSectorAttack.h"
#include "game/units/MeleeSectorAttackWithPush.h"
#include "tests/game/attacks/AttackFixture.h"

namespace attack_tests {
namespace {

// A point `distance` away from `apex` at `degrees` from +z, counter-clockwise seen from above.
engine::Vec3 AtAngle(engine::Vec3 apex, float degrees, float distance) {
  const float r = degrees * engine::Mathf::Deg2Rad;
  return apex + engine::Vec3{-std::sin(r), 0.f, std::cos(r)} * distance;
}

using MeleeSectorTest = AttackTest;

TEST_F(MeleeSectorTest, TheSectorTakesEnemiesWithinHalfItsAngleOfTheFacingAndInReach) {
  struct Spot {
    float degrees;  // from the facing
    float distance;
    bool in90;
    bool in360;
  };
  // Reach is range 2 + additionalRange 1.
  const std::vector<Spot> spots = {
      {0.f, 2.f, true, true},    {40.f, 2.f, true, true},   {-40.f, 2.f, true, true},   {50.f, 2.f, false, true},
      {-50.f, 2.f, false, true}, {135.f, 2.f, false, true}, {180.f, 1.5f, false, true}, {-100.f, 2.5f, false, true},
      {10.f, 2.8f, true, true},  {0.f, 4.f, false, false},  {170.f, 4.f, false, false},
  };
  for (float angle : {90.f, 360.f}) {
    SCOPED_TRACE(angle);
    // The facing is the model's: the model looks along +x (yaw 90), the unit object is unturned.
    const engine::Vec3 apex{angle == 90.f ? -20.f : 20.f, 0.f, 0.f};
    TestUnit attacker = Spawn(red, apex, {.yaw = 90.f});
    TestUnit ally = Spawn(red, AtAngle(apex, -90.f, 1.5f));  // straight ahead of the model
    std::vector<TestUnit> enemies;
    for (const Spot& s : spots) enemies.push_back(Spawn(blue, AtAngle(apex, s.degrees - 90.f, s.distance)));
    auto& attack = Arm<game::MeleeSectorAttack>(attacker);
    attack.attackAngle = angle;
    attack.SetTarget(*enemies[0].unit);
    Ready();

    attack.Attack(1.f);

    for (std::size_t i = 0; i < spots.size(); ++i) {
      const bool expected = angle == 90.f ? spots[i].in90 : spots[i].in360;
      EXPECT_FLOAT_EQ(enemies[i].Lost(), expected ? kBaseDamage : 0.f)
          << "enemy at " << spots[i].degrees << " degrees, " << spots[i].distance << " away";
    }
    EXPECT_FLOAT_EQ(ally.Lost(), 0.f);
  }
}

TEST_F(MeleeSectorTest, AChosenTargetOutsideTheSectorIsSparedWhileOthersAreHit) {
  TestUnit attacker = Spawn(red, {0.f, 0.f, 0.f});
  TestUnit behind = Spawn(blue, {0.f, 0.f, -1.5f});
  TestUnit ahead = Spawn(blue, {0.f, 0.f, 1.5f});
  auto& attack = Arm<game::MeleeSectorAttack>(attacker);
  attack.SetTarget(*behind.unit);
  Ready();

  attack.Attack(0.5f);

  EXPECT_FLOAT_EQ(behind.Lost(), 0.f);
  EXPECT_FLOAT_EQ(ahead.Lost(), kBaseDamage * 0.5f);
}

TEST_F(MeleeSectorTest, NoHitWithoutAnOwner) {
  TestUnit attacker = Spawn(red, {0.f, 0.f, 0.f});
  TestUnit ahead = Spawn(blue, {0.f, 0.f, 1.5f});
  auto& attack = Arm<game::MeleeSectorAttack>(attacker);
  attack.SetTarget(*ahead.unit);
  Ready();
  engine::GameObject::Destroy(*attacker.unit);  // the hub is gone, the attack stays
  Step();
  ASSERT_EQ(attack.Owner(), nullptr);

  attack.Attack(1.f);

  EXPECT_FLOAT_EQ(ahead.Lost(), 0.f);
}

using PushTest = AttackTest;

TEST_F(PushTest, SurvivorsArePushedAwayFromTheAttackerAndTheKilledAreNot) {
  TestUnit attacker = Spawn(red, {0.f, 0.f, 0.f});
  TestUnit survivor = Spawn(blue, {1.f, 0.f, 1.f});
  TestUnit doomed = Spawn(blue, {-1.f, 0.f, 1.f}, {.health = kBaseDamage});
  TestUnit outside = Spawn(blue, {0.f, 0.f, -1.5f});
  auto& attack = Arm<game::MeleeSectorAttackWithPush>(attacker);
  attack.SetTarget(*survivor.unit);
  Ready();

  attack.Attack(1.f);

  EXPECT_FALSE(doomed.health->IsAlive());
  EXPECT_TRUE(doomed.recorder->pushes.empty()) << "a killed enemy is not pushed";
  EXPECT_TRUE(outside.recorder->pushes.empty());
  ASSERT_EQ(survivor.recorder->pushes.size(), 1u);
  const RecordingMover::Shove& push = survivor.recorder->pushes[0];
  const engine::Vec3 away = engine::Vec3{1.f, 0.f, 1.f}.Normalized() * attack.speed;
  EXPECT_NEAR(push.speed.x, away.x, 1e-4f);
  EXPECT_NEAR(push.speed.y, away.y, 1e-4f);
  EXPECT_NEAR(push.speed.z, away.z, 1e-4f);
  EXPECT_FLOAT_EQ(push.duration, attack.duration);
}

// With the battle's ledger, pushes wait for the frame's end like the blows,
// and land only on victims the frame's blows leave standing: one felled by a
// blow dealt later in the same frame (another unit updating after this one)
// is not pushed. Pushed at once, it was, and the survivor moved in the middle
// of the update pass, before or after its own update.
TEST_F(PushTest, WithALedgerPushesLandAtTheFrameEndOnlyOnVictimsLeftStanding) {
  game::HitLedger::Install(engine);
  TestUnit attacker = Spawn(red, {0.f, 0.f, 0.f});
  TestUnit survivor = Spawn(blue, {1.f, 0.f, 1.f});
  TestUnit felledLater = Spawn(blue, {-1.f, 0.f, 1.f}, {.health = kBaseDamage * 2.f});
  auto& attack = Arm<game::MeleeSectorAttackWithPush>(attacker);
  attack.SetTarget(*survivor.unit);
  Ready();

  attack.Attack(1.f);
  game::HitLedger::Deal(*felledLater.health, kBaseDamage * 2.f, nullptr);
  EXPECT_TRUE(survivor.recorder->pushes.empty()) << "nothing moves during the update pass";
  EXPECT_TRUE(felledLater.recorder->pushes.empty());
  Step();

  EXPECT_FALSE(felledLater.health->IsAlive());
  EXPECT_TRUE(felledLater.recorder->pushes.empty()) << "the frame's blows felled it";
  ASSERT_EQ(survivor.recorder->pushes.size(), 1u);
  EXPECT_FLOAT_EQ(survivor.Lost(), kBaseDamage);
  const engine::Vec3 away = engine::Vec3{1.f, 0.f, 1.f}.Normalized() * attack.speed;
  EXPECT_NEAR(survivor.recorder->pushes[0].speed.x, away.x, 1e-4f);
  EXPECT_NEAR(survivor.recorder->pushes[0].speed.z, away.z, 1e-4f);
}

TEST_F(PushTest, TheVictimsPushingResistanceDecidesHowFarItGoes) {
  struct Case {
    float resistance;
    float distance;  // speed 10 x 0.5 s x (1 - resistance)
  };
  float x = -24.f;
  for (const Case c : {Case{0.f, 5.f}, Case{0.5f, 2.5f}, Case{1.f, 0.f}}) {
    SCOPED_TRACE(c.resistance);
    TestUnit attacker = Spawn(red, {x, 0.f, 0.f});
    TestUnit victim = Spawn(blue, {x, 0.f, 1.5f}, {.mover = MoverKind::Real, .pushingResistance = c.resistance});
    x += 16.f;
    auto& attack = Arm<game::MeleeSectorAttackWithPush>(attacker);
    attack.SetTarget(*victim.unit);
    nav.Rebuild();
    Ready();
    const engine::Vec3 before = victim.Position();

    attack.Attack(1.f);
    StepSeconds(attack.duration + 0.2f);

    const engine::Vec3 moved = victim.Position() - before;
    EXPECT_NEAR(moved.z, c.distance, 0.05f);
    EXPECT_NEAR(moved.x, 0.f, 1e-3f);
    EXPECT_FLOAT_EQ(victim.Lost(), kBaseDamage);
  }
}

}  // namespace
}  // namespace attack_tests

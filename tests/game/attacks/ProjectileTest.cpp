/*
 * Follows single projectiles from launch through flight and impact to removal: arrows on a timed
 * arc, homing shells and fireballs. A test arms a shooter, sets the target, attacks, picks the new
 * object out of the shared bin and then steps time to look at it at chosen moments. Arrows and
 * shells are checked against ShellsSystem's constants, while fireballs carry their own component.
 * The moment a HealthLog is created matters: before the attack it records the hit, after a kill it
 * records only what reaches the dead target.
 */
#include <memory>

#include "engine/core/Resources.h"
#include "game/units/ArrowsRangeAttack.h"
#include "game/units/ExplodingMissle.h"
#include "game/units/Fireball.h"
#include "game/units/FireballRangeAttack.h"
#include "game/units/LineRangeAttack.h"
#include "game/units/ParticleEffect.h"
#include "game/units/ShellsSystem.h"
#include "tests/game/attacks/AttackFixture.h"

namespace attack_tests {
namespace {

using game::ShellsSystem;

// Stands in for a loaded resource: the build callback fills in the root object, so a test decides
// which children and components its projectile has.
std::shared_ptr<const engine::Template> MakeTemplate(std::string path, std::function<void(engine::GameObject&)> build) {
  auto tmpl = std::make_shared<engine::Template>();
  tmpl->path = std::move(path);
  tmpl->build = std::move(build);
  return tmpl;
}

// Compares axis by axis, so the points may lie slightly further apart than the tolerance when
// several axes are off at once.
void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The one projectile the bin holds.
engine::GameObject* OnlyProjectile() {
  // Null means either an empty bin or more than one child, so a non-null result also shows that
  // the launch made exactly one object.
  engine::Transform& bin = game::AttackSupport::Bin();
  return bin.ChildCount() == 1 ? &bin.Child(0).GetGameObject() : nullptr;
}

using ArrowTest = AttackTest;

TEST_F(ArrowTest, AnArrowArcsToTheLaunchTimeAimPointAndHitsTheTargetWhereverItWent) {
  TestUnit archer = Spawn(red, {0.f, 0.f, 0.f});
  TestUnit target = Spawn(blue, {0.f, 0.f, 6.f});
  auto& attack = Arm<game::ArrowsRangeAttack>(archer);
  // The raised bow gives the arrow a start point different from the archer's own position, which
  // shows that startPosition is used.
  engine::GameObject& bow = engine::GameObject::Create("Bow", &archer.brain->GetTransform());
  bow.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
  attack.startPosition = bow.GetTransform();
  attack.arrowTemplate = MakeTemplate("Test Arrow", [](engine::GameObject& root) {
    engine::GameObject::Create("Arrow Picture", &root.GetTransform());
  });
  HealthLog log(*target.health);
  attack.SetTarget(*target.unit);
  const engine::Vec3 start = bow.GetTransform().Position();
  // Read before the target walks off: the arrow must land on this point, not on the target's later
  // one.
  const engine::Vec3 aim = target.shellsPoint->Position();

  // Half power, yet the full base damage is expected below, because ranged hits ignore power.
  attack.Attack(0.5f);
  target.MoveTo({8.f, 0.f, 6.f});  // walks away at once

  engine::GameObject* arrow = OnlyProjectile();
  ASSERT_NE(arrow, nullptr) << "the arrow goes under the trash bin";
  EXPECT_EQ(ShellsSystem::Instance()->FlightsInAir(), 1);
  EXPECT_EQ(game::AttackSupport::Bin().GetGameObject().Name(), "Trash Bin");
  ExpectNear(arrow->GetTransform().Position(), start);

  StepSeconds(ShellsSystem::ArrowsDuration / 2.f);
  // Halfway: above the middle of the straight line by the full arc height.
  const float t = 9.f / 18.f;
  ExpectNear(arrow->GetTransform().Position(), ShellsSystem::Parabola(start, aim, ShellsSystem::ArrowsHeight, t));
  EXPECT_NEAR(arrow->GetTransform().Position().y - engine::Vec3::Lerp(start, aim, t).y, ShellsSystem::ArrowsHeight,
              1e-3f);
  // A point slightly further along the arc, at t = 0.58. A positive dot product means the picture
  // points less than 90 degrees away from the direction to it.
  const engine::Vec3 ahead = ShellsSystem::Parabola(start, aim, ShellsSystem::ArrowsHeight, t + 0.08f);
  EXPECT_GT(engine::Vec3::Dot(arrow->GetTransform().Child(0).Forward(), (ahead - arrow->GetTransform().Position())),
            0.f)
      << "the picture points along the arc";
  EXPECT_TRUE(log.damagedBy.empty());

  archer.Kill();  // the arrow flies on and still credits its archer
  // The extra 0.02 s carries the flight past its end despite rounding in the summed frame times.
  StepSeconds(ShellsSystem::ArrowsDuration / 2.f + 0.02f);
  // The arrow can still be read here because a landed arrow stays for destroyDelay before it is
  // removed. It lies at the old aim point while the target, by now at x = 8, takes the damage.
  ExpectNear(arrow->GetTransform().Position(), aim);
  EXPECT_EQ(ShellsSystem::Instance()->FlightsInAir(), 0);
  EXPECT_FLOAT_EQ(target.Lost(), kBaseDamage) << "ranged hits carry the full damage";
  ASSERT_EQ(log.damagedBy.size(), 1u);
  EXPECT_EQ(log.damagedBy[0], archer.unit);

  StepSeconds(ShellsSystem::destroyDelay + 0.05f);
  EXPECT_EQ(OnlyProjectile(), nullptr) << "the landed arrow is removed";
}

TEST_F(ArrowTest, TheShellsSystemIsOnePerSceneAndMadeOnFirstUse) {
  // Instance() only looks the system up and gives null when there is none; GetOrCreate() is what
  // makes it.
  EXPECT_EQ(ShellsSystem::Instance(), nullptr);
  ShellsSystem& first = ShellsSystem::GetOrCreate();
  EXPECT_EQ(&ShellsSystem::GetOrCreate(), &first);
  EXPECT_EQ(first.GetGameObject().Name(), "ShellsSystem");
  engine::GameObject::Destroy(first.GetGameObject());
  // Once the frame has passed, the destroyed system must no longer be handed out, so the next
  // GetOrCreate() starts a new one.
  Step();
  EXPECT_EQ(ShellsSystem::Instance(), nullptr);
  EXPECT_NE(&ShellsSystem::GetOrCreate(), nullptr);
}

using ShellTest = AttackTest;

TEST_F(ShellTest, AHomingShellFollowsItsTargetAndBurstsOnImpact) {
  TestUnit mage = Spawn(red, {0.f, 0.f, 0.f});
  TestUnit target = Spawn(blue, {0.f, 0.f, 6.f});
  auto& attack = Arm<game::LineRangeAttack>(mage);
  attack.shellSpeed = 6.f;
  auto explosion = MakeTemplate("Test Explosion", [](engine::GameObject&) {});
  // The lambda captures the explosion template by value, so the shared pointer keeps it alive for
  // as long as the shell template exists.
  attack.shellTemplate = MakeTemplate("Test Shell", [explosion](engine::GameObject& root) {
    root.AddComponent<game::ParticleEffect>();
    root.AddComponent<game::ExplodingMissle>().explosionTemplate = explosion;
  });
  HealthLog log(*target.health);
  attack.SetTarget(*target.unit);

  attack.Attack(1.f);
  engine::GameObject* shell = OnlyProjectile();
  ASSERT_NE(shell, nullptr);
  game::ParticleEffect* trail = shell->GetComponent<game::ParticleEffect>();
  EXPECT_TRUE(trail->IsPlaying());

  // The target runs sideways; the shell turns after it.
  StepSeconds(0.5f);
  EXPECT_NEAR(shell->GetTransform().Position().x, 0.f, 1e-4f);
  target.MoveTo({4.f, 0.f, 6.f});
  // Ignoring height, the shell is near z = 3 and the target at (4, 6), a direction of (0.8, 0.6).
  // At speed 6 it covers 0.6 units in 0.1 s, about 0.48 of them along x, which clears the 0.3
  // limit.
  StepSeconds(0.1f);
  EXPECT_GT(shell->GetTransform().Position().x, 0.3f) << "the shell bends towards the moved target";
  EXPECT_TRUE(log.damagedBy.empty());

  // Stops on the first frame that shows damage, so the shell's position, its trail and the
  // explosion can be examined before the delayed removal.
  ASSERT_TRUE(StepUntil([&] { return !log.damagedBy.empty(); }, 2.f));
  EXPECT_EQ(log.damagedBy[0], mage.unit);
  EXPECT_FLOAT_EQ(target.Lost(), kBaseDamage);
  EXPECT_LT(engine::Vec3::SqrDistance(shell->GetTransform().Position(), target.shellsPoint->Position()),
            ShellsSystem::kShellArrivalSqrDistance);
  EXPECT_FALSE(trail->IsPlaying()) << "the trail stops on impact";
  EXPECT_EQ(game::AttackSupport::Bin().ChildCount(), 2u) << "the shell and its explosion";

  StepSeconds(1.1f);
  EXPECT_EQ(game::AttackSupport::Bin().ChildCount(), 0u) << "both are removed after their delays";
}

TEST_F(ShellTest, AShellAtADeadTargetFollowsTheBodyAndLandsWithoutEffect) {
  TestUnit mage = Spawn(red, {0.f, 0.f, 0.f});
  TestUnit target = Spawn(blue, {0.f, 0.f, 6.f});
  auto& attack = Arm<game::LineRangeAttack>(mage);
  attack.shellSpeed = 6.f;
  attack.SetTarget(*target.unit);
  attack.Attack(1.f);
  engine::GameObject* shell = OnlyProjectile();
  ASSERT_NE(shell, nullptr);
  StepSeconds(0.3f);
  target.Kill();
  // Created after the kill, so the fatal change is not in the log and any entry must come from the
  // shell.
  HealthLog log(*target.health);
  target.MoveTo({3.f, 0.f, 6.f});  // the body is carried aside
  // The shell is destroyed during this test, so a raw pointer would dangle; the Ref turns false
  // instead and can be tested at the end.
  const engine::Ref<engine::GameObject> flying(shell);

  ASSERT_TRUE(StepUntil(
      [&] {
        // Measured against the body's current position, so a shell heading for the place where the
        // target died would not satisfy it.
        return flying && engine::Vec3::SqrDistance(flying->GetTransform().Position(), target.shellsPoint->Position()) <
                             ShellsSystem::kShellArrivalSqrDistance;
      },
      2.f))
      << "the shell reaches the body where it lies now";
  StepSeconds(ShellsSystem::destroyDelay + 0.05f);

  EXPECT_TRUE(log.changes.empty()) << "a dead target takes nothing";
  EXPECT_FALSE(flying) << "the landed shell is removed";
}

using FireballTest = AttackTest;

TEST_F(FireballTest, AFireballFliesToItsTargetAndBurnsOnlyItForTheCaster) {
  TestUnit mage = Spawn(red, {0.f, 0.f, 0.f});
  TestUnit bystander = Spawn(blue, {0.f, 0.f, 3.f});  // right in the path
  TestUnit target = Spawn(blue, {0.f, 0.f, 6.f});
  auto& attack = Arm<game::FireballRangeAttack>(mage);
  attack.fireballSpeedInSec = 10.f;
  HealthLog log(*target.health);
  attack.SetTarget(*target.unit);
  Ready();

  // Power 0 must still deal the full base damage, as with the other ranged attacks.
  attack.Attack(0.f);
  engine::GameObject* fireball = OnlyProjectile();
  ASSERT_NE(fireball, nullptr);
  ExpectNear(fireball->GetTransform().Position(), mage.Position() + engine::Vec3{0.f, 1.f, 0.f});
  ASSERT_NE(fireball->GetComponent<game::Fireball>(), nullptr);

  // At 10 units per second, 0.3 s brings the fireball to about z = 3, level with the bystander and
  // halfway to the target.
  StepSeconds(0.3f);
  const engine::Vec3 p = fireball->GetTransform().Position();
  EXPECT_NEAR(p.z, 3.f, 0.2f);
  EXPECT_GT(engine::Vec3::Dot(fireball->GetTransform().Forward(), target.shellsPoint->Position() - p), 0.f)
      << "it looks where it flies";
  EXPECT_TRUE(log.damagedBy.empty());

  // The flight of 6 units takes about 0.6 s; by now 0.8 s have passed, so it must have arrived.
  StepSeconds(0.5f);
  ASSERT_EQ(log.damagedBy.size(), 1u);
  EXPECT_EQ(log.damagedBy[0], mage.unit);
  EXPECT_FLOAT_EQ(target.Lost(), kBaseDamage);
  EXPECT_FLOAT_EQ(bystander.Lost(), 0.f);
  EXPECT_EQ(OnlyProjectile(), nullptr) << "the fireball is gone on arrival";
}

TEST_F(FireballTest, AFireballAtATargetThatDiedInFlightLandsWithoutEffect) {
  TestUnit mage = Spawn(red, {0.f, 0.f, 0.f});
  TestUnit target = Spawn(blue, {0.f, 0.f, 6.f});
  auto& attack = Arm<game::FireballRangeAttack>(mage);
  attack.fireballSpeedInSec = 10.f;
  attack.SetTarget(*target.unit);
  attack.Attack(1.f);
  // About 2 of the 6 units are covered, so the target dies with the fireball clearly in the air.
  StepSeconds(0.2f);
  target.Kill();
  HealthLog log(*target.health);

  StepSeconds(1.f);

  EXPECT_TRUE(log.changes.empty());
  EXPECT_EQ(OnlyProjectile(), nullptr);
}

TEST_F(FireballTest, AFireballWhoseTargetIsGoneVanishes) {
  TestUnit mage = Spawn(red, {0.f, 0.f, 0.f});
  TestUnit target = Spawn(blue, {0.f, 0.f, 6.f});
  auto& attack = Arm<game::FireballRangeAttack>(mage);
  // At this speed the flight would take about 6 s, so a fireball missing after a few frames cannot
  // have vanished by arriving.
  attack.fireballSpeedInSec = 1.f;
  attack.SetTarget(*target.unit);
  attack.Attack(1.f);
  StepSeconds(0.2f);
  ASSERT_NE(OnlyProjectile(), nullptr);
  // Destroys the whole target object, unlike Kill(), which leaves a body with a position to fly
  // to.
  engine::GameObject::Destroy(*target.root);

  Step(3);

  EXPECT_EQ(OnlyProjectile(), nullptr);
}

}  // namespace
}  // namespace attack_tests

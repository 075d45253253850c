/*
 * Exercises the attacks that hit an area after a delay, and the ranged heal. Each test spawns
 * units at chosen distances and sides, calls Attack directly, and steps time to just before and
 * just after the delay to see who lost health. Positions and layers are picked so that each
 * bystander is spared or hit for one reason. Spawned effects are looked up by their place in the
 * hierarchy: blasts under the shared bin, heal effects under the target's follow anchor.
 */
#include <memory>

#include "engine/physics/SphereCollider.h"
#include "game/units/AOEDamageDealer.h"
#include "game/units/DelayedDestroy.h"
#include "game/units/FirewaveAreaRangeAttack.h"
#include "game/units/ParticleEffect.h"
#include "game/units/RangeAOEAttack.h"
#include "game/units/RangeHeal.h"
#include "tests/game/attacks/AttackFixture.h"

namespace attack_tests {
namespace {

// Builds a template whose build step does nothing, so the spawned object carries just what the
// attack itself adds and the tests need no registered content.
std::shared_ptr<const engine::Template> EmptyTemplate(std::string path) {
  auto tmpl = std::make_shared<engine::Template>();
  tmpl->path = std::move(path);
  tmpl->build = [](engine::GameObject&) {};
  return tmpl;
}

using AOETest = AttackTest;

TEST_F(AOETest, TheBlastFallsWhereTheTargetStoodAndHitsEveryEnemyAroundAfterItsDelay) {
  TestUnit mage = Spawn(red, {0.f, 0.f, 0.f});
  TestUnit target = Spawn(blue, {0.f, 0.f, 8.f});
  TestUnit neighbour = Spawn(green, {1.5f, 0.f, 8.f});  // another enemy side, in reach
  // The blast centre will be (0, 0, 8) with radius 2: this unit is 4 away and out of reach, while
  // the neighbour at 1.5 is inside.
  TestUnit far = Spawn(blue, {0.f, 0.f, 12.f});
  // Only 1 away from the centre, so its layer alone must save it.
  TestUnit ally = Spawn(red, {-1.f, 0.f, 8.f});
  engine::GameObject& crate = Create("Crate");  // a collider on an enemy layer without a unit
  crate.SetLayer(kBlueLayer);
  crate.GetTransform().SetPosition({0.f, 0.f, 9.f});
  crate.AddComponent<engine::SphereCollider>(0.5f);
  auto& attack = Arm<game::RangeAOEAttack>(mage);
  attack.radius = 2.f;
  attack.FXTemplate = EmptyTemplate("Test Blast");
  attack.SetTarget(*target.unit);
  Ready();
  testing_support::LogCapture log;

  // The blast's place is fixed by this call. Whatever moves afterwards changes who is hit, not
  // where the blast falls.
  attack.Attack(1.f);
  target.MoveTo({0.f, 0.f, 30.f});                   // leaves before the blast: spared
  TestUnit arriving = Spawn(blue, {0.f, 0.f, 7.f});  // walks in before the blast
  mage.Kill();                                       // the blast still credits the mage
  HealthLog arrivingLog(*arriving.health);

  ASSERT_EQ(game::AttackSupport::Bin().ChildCount(), 1u);
  engine::GameObject& blast = game::AttackSupport::Bin().Child(0).GetGameObject();
  EXPECT_EQ(blast.GetTransform().Position(), (engine::Vec3{0.f, 0.f, 8.f}));
  game::AOEDamageDealer* dealer = blast.GetComponent<game::AOEDamageDealer>();
  ASSERT_NE(dealer, nullptr);
  // The dealer takes over the faction's whole enemy mask, which is why the green neighbour is hit
  // although the target was blue.
  EXPECT_EQ(dealer->enemyLayer, red.EnemiesLayers);

  // Stops 0.05 s short of the delay; the next 0.1 s carries the clock past it, so the two checks
  // bracket the moment of the blast.
  StepSeconds(attack.damageDelay - 0.05f);
  EXPECT_FALSE(dealer->HasBlasted());
  EXPECT_FLOAT_EQ(neighbour.Lost(), 0.f);

  StepSeconds(0.1f);
  EXPECT_TRUE(dealer->HasBlasted());
  EXPECT_FLOAT_EQ(target.Lost(), 0.f);
  EXPECT_FLOAT_EQ(neighbour.Lost(), kBaseDamage);
  EXPECT_FLOAT_EQ(arriving.Lost(), kBaseDamage);
  ASSERT_EQ(arrivingLog.damagedBy.size(), 1u);
  EXPECT_EQ(arrivingLog.damagedBy[0], mage.unit);
  EXPECT_FLOAT_EQ(far.Lost(), 0.f);
  EXPECT_FLOAT_EQ(ally.Lost(), 0.f);
  // The crate passes the layer filter but has no unit. It is reported and skipped, and the real
  // victims are still damaged.
  EXPECT_TRUE(log.Contains("Object doesnt contains Unit script"));

  StepSeconds(attack.fxDestroyDelay + 0.05f);
  EXPECT_EQ(game::AttackSupport::Bin().ChildCount(), 0u) << "the blast is cleared with its dealer";
}

using FirewaveTest = AttackTest;

TEST_F(FirewaveTest, TheWaveBurnsOnlyTheLayerOfTheTargetTheCycleBeganWith) {
  TestUnit weaver = Spawn(red, {0.f, 0.f, 0.f});
  TestUnit target = Spawn(blue, {0.f, 0.f, 5.f});
  TestUnit blueNeighbour = Spawn(blue, {0.8f, 0.f, 5.f});
  TestUnit greenNeighbour = Spawn(green, {-0.8f, 0.f, 5.f});
  TestUnit ally = Spawn(red, {0.f, 0.f, 5.8f});
  TestUnit blueFar = Spawn(blue, {0.f, 0.f, 8.f});
  engine::GameObject& fxObject = engine::GameObject::Create("Fire Wave FX", &weaver.brain->GetTransform());
  game::ParticleEffect& fx = fxObject.AddComponent<game::ParticleEffect>();
  auto& attack = weaver.brain->AddComponent<game::FirewaveAreaRangeAttack>();
  attack.firewaveFX = fx;
  attack.fxCount = 3;
  // The effect and its count are set before this call because it runs Initialize. Arm would add
  // and initialise the attack in one go and leave no room for that.
  ArmWith(weaver, attack);
  Ready();

  // SetTarget opens the cycle and settles the layer to burn; the SetCurrentTarget call after it
  // changes the target but not that layer.
  attack.SetTarget(*target.unit);
  // A green enemy becomes the target mid-cycle: the wave still keeps to blue.
  attack.SetCurrentTarget(greenNeighbour.unit);
  attack.Attack(0.5f);

  EXPECT_EQ(fx.EmittedCount(), 3);
  // A dot product above 0.99 allows about 8 degrees of error. The green unit stands about 9
  // degrees to the side, so an effect turned towards it would fail.
  EXPECT_GT(engine::Vec3::Dot(fxObject.GetTransform().Forward(), engine::Vec3::Forward()), 0.99f)
      << "the effect turns to the target";
  StepSeconds(attack.delayDamage - 0.05f);
  EXPECT_FLOAT_EQ(target.Lost(), 0.f) << "the damage waits for the wave";

  StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(target.Lost(), kBaseDamage);
  EXPECT_FLOAT_EQ(blueNeighbour.Lost(), kBaseDamage);
  EXPECT_FLOAT_EQ(greenNeighbour.Lost(), 0.f);
  EXPECT_FLOAT_EQ(ally.Lost(), 0.f);
  EXPECT_FLOAT_EQ(blueFar.Lost(), 0.f);
}

TEST_F(FirewaveTest, TheColliderBufferCapsTheVictims) {
  TestUnit weaver = Spawn(red, {0.f, 0.f, 0.f});
  TestUnit a = Spawn(blue, {0.f, 0.f, 5.f});
  TestUnit b = Spawn(blue, {0.5f, 0.f, 5.f});
  TestUnit c = Spawn(blue, {-0.5f, 0.f, 5.f});
  auto& attack = Arm<game::FirewaveAreaRangeAttack>(weaver);
  // Three enemies stand in reach but the buffer has two slots, so the overlap query can report two
  // at most. Which two is left open, and the test therefore only counts them.
  attack.overlapColliders.assign(2, nullptr);
  attack.SetTarget(*a.unit);
  Ready();

  attack.Attack(1.f);
  StepSeconds(attack.delayDamage + 0.05f);

  const int hit = (a.Lost() > 0.f) + (b.Lost() > 0.f) + (c.Lost() > 0.f);
  EXPECT_EQ(hit, 2);
}

using HealTest = AttackTest;

TEST_F(HealTest, AHealNeverLiftsHealthAboveTheMaximumAndItsEffectRidesOnTheTarget) {
  TestUnit healer = Spawn(red, {0.f, 0.f, 0.f});
  TestUnit patient = Spawn(red, {0.f, 0.f, 3.f}, {.health = 95.f});
  auto& attack = Arm<game::RangeHeal>(healer);
  attack.healFXTemplate = EmptyTemplate("Test Heal");
  attack.fxDestroyDelay = 0.5f;
  HealthLog log(*patient.health);
  attack.SetTarget(*patient.unit);

  attack.Attack(1.f);

  EXPECT_FLOAT_EQ(patient.Health(), 100.f);
  ASSERT_EQ(log.changes.size(), 1u);
  // The event carries the sum before the cap, 95 + 10 = 105, while the stored health stops at 100.
  // Listeners cannot take this value as the current health.
  EXPECT_FLOAT_EQ(log.changes[0], 105.f);
  engine::Transform& anchor = patient.follow->HandlerTransform();
  ASSERT_EQ(anchor.ChildCount(), 1u);
  EXPECT_NE(anchor.Child(0).GetGameObject().GetComponent<game::DelayedDestroy>(), nullptr);

  StepSeconds(0.55f);
  EXPECT_EQ(anchor.ChildCount(), 0u) << "the effect ends after its lifetime";
}

TEST_F(HealTest, AHealEffectEndsWithItsTargetsLife) {
  TestUnit healer = Spawn(red, {0.f, 0.f, 0.f});
  TestUnit patient = Spawn(red, {0.f, 0.f, 3.f}, {.health = 50.f});
  auto& attack = Arm<game::RangeHeal>(healer);
  attack.healFXTemplate = EmptyTemplate("Test Heal");
  // Far longer than the test runs, so only the unit's deactivation can remove the effect.
  attack.fxDestroyDelay = 5.f;
  attack.SetTarget(*patient.unit);
  attack.Attack(1.f);
  engine::Transform& anchor = patient.follow->HandlerTransform();
  ASSERT_EQ(anchor.ChildCount(), 1u);

  patient.root->SetActive(false);  // back to the pool
  Step();
  patient.root->SetActive(true);  // the next life

  EXPECT_EQ(anchor.ChildCount(), 0u) << "a reused unit never shows the old effect";
}

}  // namespace
}  // namespace attack_tests

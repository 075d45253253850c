/*
 * Drives effect components through simulated time and checks when they appear, stop and vanish.
 * The tests hold a Ref to an object, step the engine to just before and just after an expected
 * moment, and read the Ref as a bool to see whether the object still exists. The spell tests build
 * a unit by hand, initialize its behaviour and activate it, then look at the explosion, the
 * placing circle and the health of the units around it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/effects/DeathFXSelfDestructor.h"
#include "game/effects/DestroyTransformsWhenEnabled.h"
#include "game/effects/FXFactory.h"
#include "game/effects/FireExplosionSpell.h"
#include "game/effects/HealFXDestroyer.h"
#include "game/effects/SpellBehaviour.h"
#include "game/units/ParticleEffect.h"
#include "game/units/TrashBin.h"
#include "game/units/UnitHealth.h"
#include "tests/support/UnitFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

class EffectsTest : public testing_support::UnitFixture {};

TEST_F(EffectsTest, SpawnedEffectStandsInTheFxBinForItsLifetime) {
  engine::Resources::RegisterTemplate("Tests/Spark", [](GameObject& root) { root.SetName("Spark"); });
  GameObject* fx = game::FXFactory::SpawnFXAtPos("Tests/Spark", {1.f, 0.15f, 2.f}, engine::Quat::Identity(), 1.5f);
  ASSERT_NE(fx, nullptr);
  // The Ref turns false once the object is destroyed, so it can still be asked when the raw
  // pointer must no longer be used.
  Ref<GameObject> spark = *fx;
  EXPECT_EQ(fx->GetTransform().Parent(), &game::TrashBin::FxBin());
  EXPECT_EQ(fx->GetTransform().Position(), (engine::Vec3{1.f, 0.15f, 2.f}));
  // The lifetime of 1.5 s is bracketed: still there at 1.45 s, gone at 1.55 s.
  StepSeconds(1.45f);
  EXPECT_TRUE(spark);
  StepSeconds(0.1f);
  EXPECT_FALSE(spark);

  testing_support::LogCapture log;
  EXPECT_EQ(game::FXFactory::SpawnFXAtPos("Tests/None", {}, engine::Quat::Identity(), 1.f), nullptr);
  EXPECT_TRUE(log.Contains("Effect template 'Tests/None' does not exist"));
}

TEST_F(EffectsTest, HealEffectStopsEmittingThenGoesAfterItsFade) {
  GameObject& object = Create("Heal FX");
  auto& particles = object.AddComponent<game::ParticleEffect>();
  object.AddComponent<game::HealFXDestroyer>();
  Ref<GameObject> heal = object;
  Step();
  StepSeconds(1.45f);
  EXPECT_TRUE(particles.IsPlaying());
  StepSeconds(0.1f);
  // Asserted, not just expected: the particles reference belongs to this object and would dangle
  // in the next line if the object were already gone.
  ASSERT_TRUE(heal);
  EXPECT_FALSE(particles.IsPlaying());
  // The emission stops between about 1.45 and 1.55 s, and the object has to be gone by about 1.75
  // s, so the fade between the two is short.
  StepSeconds(0.2f);
  EXPECT_FALSE(heal);
}

TEST_F(EffectsTest, DeathEffectGoesThreeSecondsAfterEachEnabling) {
  GameObject& object = Create("Death FX");
  object.AddComponent<game::DeathFXSelfDestructor>();
  Ref<GameObject> fx = object;
  // Two seconds enabled before the pause and 2.9 s after it make 4.9 s, well over three. The
  // object survives that only if enabling restarts the countdown instead of resuming it.
  StepSeconds(2.f);
  object.SetActive(false);
  StepSeconds(2.f);
  object.SetActive(true);
  StepSeconds(2.9f);
  EXPECT_TRUE(fx) << "the countdown started again";
  StepSeconds(0.2f);
  EXPECT_FALSE(fx);
}

TEST_F(EffectsTest, ListedObjectsAreClearedOnEnableAndTheClearerLeaves) {
  GameObject& object = Create("Effect");
  // Kept inactive while the component is added and its list filled, because the clearing happens
  // on enabling and needs the list by then.
  object.SetActive(false);
  GameObject& a = GameObject::Create("Placeholder A", &object.GetTransform());
  GameObject& b = Create("Placeholder B");
  GameObject& kept = GameObject::Create("Kept", &object.GetTransform());
  auto& clearer = object.AddComponent<game::DestroyTransformsWhenEnabled>();
  // A is a child of the object and B is not, yet both go, while the unlisted child stays: the list
  // decides, not the parentage.
  clearer.transforms = {a.GetTransform(), b.GetTransform()};
  Ref<GameObject> refA = a, refB = b, refKept = kept;
  Ref<game::DestroyTransformsWhenEnabled> refClearer = clearer;
  object.SetActive(true);
  Step();
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refB);
  EXPECT_TRUE(refKept);
  EXPECT_FALSE(refClearer);
}

// A spell unit of the player's: Unit, SpellBehaviour and FireExplosionSpell
// on one object, with an explosion child and a placing circle.
class FireExplosionTest : public EffectsTest {
 protected:
  // The object is inactive while its components are added and their references to each other set,
  // so that enabling finds them wired. The faction is set before Initialize, which the tests rely
  // on to link spell and behaviour.
  void SetUp() override {
    GameObject& object = Create("Fire Spell");
    object.SetActive(false);
    object.GetTransform().SetPosition({0.f, 0.f, 0.f});
    unit = &object.AddComponent<game::Unit>();
    behaviour = &object.AddComponent<game::SpellBehaviour>();
    spell = &object.AddComponent<game::FireExplosionSpell>();
    spell->damage = 30.f;
    spell->range = 3.f;
    explosion = &GameObject::Create("Explosion", &object.GetTransform());
    // Starts hidden, so that a later active state can only come from the activation.
    explosion->SetActive(false);
    spell->expFX = *explosion;
    circle = &GameObject::Create("Placing Circle", &object.GetTransform());
    behaviour->placingCircle = *circle;
    unit->behaviour = *behaviour;
    behaviour->unit = *unit;
    object.SetActive(true);
    unit->SetFaction(&Player());
    behaviour->Initialize();
  }
  static float Health(game::Unit* u) { return u->Health()->CurrentHealth(); }

  game::Unit* unit = nullptr;
  game::SpellBehaviour* behaviour = nullptr;
  game::FireExplosionSpell* spell = nullptr;
  GameObject* explosion = nullptr;
  GameObject* circle = nullptr;
};

// With a range of 3, the enemy at 2 is hit and the one at 6 is out of reach. The ally at 1 is
// nearer than both, so only its faction can spare it.
TEST_F(FireExplosionTest, EnemiesInRangeTakeTheDamageAfterTheDelay) {
  game::Unit* near = Spawn("Swordsman", Enemy(), {2.f, 0.f, 0.f});
  game::Unit* far = Spawn("Swordsman", Enemy(), {6.f, 0.f, 0.f});
  game::Unit* ally = Spawn("Swordsman", Player(), {1.f, 0.f, 0.f});
  ASSERT_TRUE(near && far && ally);
  Step();
  const float full = Health(near);
  EXPECT_EQ(behaviour->spell.Get(), spell);
  EXPECT_EQ(spell->behaviour.Get(), behaviour);

  // Activation shows the explosion, moves it out of the unit into the effects bin and hides the
  // circle at once; the damage follows within the next 0.15 s.
  behaviour->Activate();
  EXPECT_TRUE(explosion->ActiveSelf());
  EXPECT_EQ(explosion->GetTransform().Parent(), &game::TrashBin::FxBin()) << "left where it stands";
  EXPECT_FALSE(circle->ActiveSelf());
  EXPECT_EQ(Health(near), full) << "not before the delay";
  StepSeconds(0.15f);
  EXPECT_TRUE(spell->HasDamaged());
  EXPECT_FLOAT_EQ(Health(near), full - 30.f);
  EXPECT_FLOAT_EQ(Health(far), full);
  EXPECT_FLOAT_EQ(Health(ally), full);
}

// Initializing and activating without a spell must both return normally, and together they log
// exactly two errors.
TEST_F(EffectsTest, SpellUnitWithoutASpellReportsTheMissingReference) {
  testing_support::LogCapture log;
  GameObject& object = Create("Empty Spell");
  auto& behaviour = object.AddComponent<game::SpellBehaviour>();
  behaviour.Initialize();
  behaviour.Activate();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("Miss ref"));
}

}  // namespace

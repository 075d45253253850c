/*
 * Drives a melee hero built only for these tests through sword swings, a summon pause and stick
 * steering. The fixture registers a template, its parameters and its animator controllers, then
 * spawns the hero through the same card spawner call that other units use, so registration has to
 * come before the spawn. Each test then feeds input frame by frame and reads back health, state,
 * position or facing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerRegistry.h"
#include "engine/core/Resources.h"
#include "game/content/UnitTemplates.h"
#include "game/core/SettingsLoader.h"
#include "game/spawning/UnitCardSpawner.h"
#include "game/units/HeroBehaviour.h"
#include "game/units/InputHeroMover.h"
#include "game/units/MeleeHeroAttack.h"
#include "game/units/UnitHealth.h"
#include "tests/support/UnitFixture.h"

namespace {

void AddTestHeroParts(game::UnitParts& parts) {
  parts.brain.AddComponent<game::HeroBehaviour>();
  parts.brain.AddComponent<game::InputHeroMover>().rotationSpeed = 0.2f;
  auto& sword = parts.brain.AddComponent<game::MeleeHeroAttack>();
  sword.SetStats(10.f, 2.5f, 1.f);
  sword.attackAngle = 90.f;
}

// The kind is a function-local static, so the reference stays valid whenever the template lambda
// runs later.
const game::UnitKind& TestHeroKind() {
  static const game::UnitKind kind{"TestHero", game::UnitRole::Fighter, 0.4f, 1.8f, &AddTestHeroParts};
  return kind;
}

// A hero of the player's at the origin facing +z, and an enemy swordsman just in front of it.
class HeroTest : public testing_support::UnitFixture {
 protected:
  HeroTest() {
    engine::Resources::RegisterTemplate(game::UnitTemplatePath("TestHero"), [](engine::GameObject& root) {
      game::BuildUnitTemplate(TestHeroKind(), root);
    });
    // Works on a copy of the whole table and hands it back, so the entries already loaded stay
    // beside the three added ones. The keys start with the card's unitNameKey.
    game::ParameterDictionary table = game::SettingsLoader::Parameters().Parameters();
    table["TestHero_health"] = 100.f;
    table["TestHero_spawnCount"] = 1.f;
    table["TestHero_pushingResistance"] = 1.f;
    game::SettingsLoader::Parameters().UpdateParameters(std::move(table));
    for (const char* path : {"TestHero_white_AOC", "TestHero_black_AOC"}) {
      engine::AnimatorControllerRegistry::Register(path, std::make_shared<engine::AnimatorController>(path));
    }
    card = std::make_shared<game::UnitCard>();
    card->name = "Test Hero";
    card->unitNameKey = "TestHero";
    card->level = 0;
    heroUnit = game::UnitCardSpawner::SpawnReturn(card, Player(), {0.f, 0.f, 0.f});
    // Stays null if the spawn fails or the brain holds another behaviour, which is why each test
    // first asserts on hero.
    hero = heroUnit ? dynamic_cast<game::HeroBehaviour*>(heroUnit->GetBehaviour()) : nullptr;
    Step();
  }

  engine::Vec3 Position() const { return heroUnit->UnitTransform().Position(); }
  engine::Vec3 Forward() const { return heroUnit->UnitTransform().Forward(); }
  // Repeats the stick input before every frame, as a held stick would. The frame count is
  // truncated, so the time steered can fall short of the request by less than one frame.
  void Steer(engine::Vec2 stick, float seconds) {
    const int frames = static_cast<int>(seconds / kFrame);
    for (int i = 0; i < frames; ++i) {
      hero->Move(stick);
      Step();
    }
  }

  game::UnitCardPtr card;
  game::Unit* heroUnit = nullptr;
  game::HeroBehaviour* hero = nullptr;
};

TEST_F(HeroTest, ASecondSwingWithinTheIntervalFailsAndTheNextOneAfterItLands) {
  ASSERT_NE(hero, nullptr);
  game::Unit* enemy = Spawn("Swordsman", Enemy(), {0.f, 0.f, 1.5f});
  // Both enemies stand 1.5 from the hero, so distance cannot tell them apart. Only the 90 degree
  // sector around +z spares this one.
  game::Unit* behind = Spawn("Swordsman", Enemy(), {0.f, 0.f, -1.5f});
  ASSERT_TRUE(enemy && behind);
  Step();
  const float full = enemy->Health()->CurrentHealth();
  const float fullBehind = behind->Health()->CurrentHealth();
  ASSERT_TRUE(hero->HeroAttack()->TryAttack());
  EXPECT_FALSE(hero->HeroAttack()->TryAttack()) << "within the interval";
  EXPECT_FLOAT_EQ(enemy->Health()->CurrentHealth(), full - 10.f) << "one swing, one hit";
  EXPECT_FLOAT_EQ(behind->Health()->CurrentHealth(), fullBehind) << "outside the sector";
  // Just over the interval of 1 set in AddTestHeroParts, so the next swing is allowed again.
  StepSeconds(1.1f);
  EXPECT_TRUE(hero->HeroAttack()->TryAttack());
  EXPECT_FLOAT_EQ(enemy->Health()->CurrentHealth(), full - 20.f);
}

TEST_F(HeroTest, TheStickDoesNothingDuringASummonPauseAndWalksTheHeroAfterIt) {
  ASSERT_NE(hero, nullptr);
  auto summoned = std::make_shared<game::UnitCard>();
  summoned->summonDuration = 0.5f;
  hero->SetSummonState(*summoned);
  const engine::Vec3 start = Position();
  // 0.4 s lies inside the 0.5 s pause; the 0.2 s steered further down brings the total to about
  // 0.6 s and past its end.
  Steer({1.f, 0.f}, 0.4f);
  EXPECT_EQ(hero->CurrentState(), &hero->States().SummonTrooper);
  EXPECT_LT(engine::Vec3::Distance(Position(), start), 1e-4f) << "held still while summoning";
  // A swing would have started the attack interval, so CanAttack still being true shows that none
  // was made.
  hero->Attack();
  EXPECT_TRUE(hero->HeroAttack()->CanAttack()) << "no swing while summoning";
  Steer({1.f, 0.f}, 0.2f);
  EXPECT_EQ(hero->CurrentState(), &hero->States().Idle) << "the pause is over after summonDuration";
  Steer({1.f, 0.f}, 0.5f);
  EXPECT_GT(engine::Vec3::Distance(Position(), start), 0.5f);
}

TEST_F(HeroTest, StickDirectionsTurnTheHeroAsTheCameraShowsTheField) {
  ASSERT_NE(hero, nullptr);
  struct Case {
    engine::Vec2 stick;
    engine::Vec3 facing;
  };
  // The stick maps to the ground as facing = (-stick.y, 0, stick.x): up (0, 1) gives -x, right (1,
  // 0) gives +z and down (0, -1) gives +x.
  for (const Case& c : {Case{{0.f, 1.f}, {-1.f, 0.f, 0.f}}, Case{{1.f, 0.f}, {0.f, 0.f, 1.f}},
                        Case{{0.f, -1.f}, {1.f, 0.f, 0.f}}}) {
    // The hero turns gradually, so each direction is held for 1.5 s before the facing is compared.
    Steer(c.stick, 1.5f);
    EXPECT_NEAR(Forward().x, c.facing.x, 0.02f) << c.stick.x << "," << c.stick.y;
    EXPECT_NEAR(Forward().z, c.facing.z, 0.02f) << c.stick.x << "," << c.stick.y;
  }
  EXPECT_FALSE(hero->IsStopped());
  Steer({0.f, 0.f}, 0.1f);
  EXPECT_TRUE(hero->IsStopped());
}

}  // namespace

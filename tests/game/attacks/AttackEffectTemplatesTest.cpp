/*
 * Checks the effect templates that the game registers for attacks, by spawning them and looking at
 * the components and pictures they produce. The fixture registers them before each test body, so
 * they can be loaded by path. One test follows a shell from launch to its explosion in the shared
 * bin, one compares an arrow's screen rotation with the camera's own projection, and one watches
 * the fire wave's picture appear on Emit and vanish again.
 */
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/AttackEffectTemplates.h"
#include "game/units/EffectSpritePlayer.h"
#include "game/units/ExplodingMissle.h"
#include "game/units/LineRangeAttack.h"
#include "game/units/ParticleEffect.h"
#include "game/units/ShellsSystem.h"
#include "tests/game/attacks/AttackFixture.h"

namespace attack_tests {
namespace {

class AttackEffectTemplatesTest : public AttackTest {
 protected:
  AttackEffectTemplatesTest() { game::RegisterAttackEffectTemplates(); }
};

TEST_F(AttackEffectTemplatesTest, EveryEffectPathIsRegistered) {
  for (std::string_view path : {game::ArrowTemplatePath, game::ShellTemplatePath, game::ShellExplosionTemplatePath,
                                game::FireballTemplatePath, game::BlastTemplatePath, game::HealTemplatePath}) {
    EXPECT_TRUE(engine::Resources::HasTemplate(path)) << path;
  }
}

TEST_F(AttackEffectTemplatesTest, TheContentShellTrailsAndBurstsWhereItHits) {
  TestUnit mage = Spawn(red, {0.f, 0.f, 0.f});
  TestUnit target = Spawn(blue, {0.f, 0.f, 3.f});
  auto& attack = Arm<game::LineRangeAttack>(mage);
  // Replaces the template before Attack, since the shell is spawned from it during that call.
  attack.shellTemplate = engine::Resources::LoadTemplate(game::ShellTemplatePath);
  attack.shellSpeed = 30.f;
  attack.SetTarget(*target.unit);

  attack.Attack(1.f);
  engine::Transform& bin = game::AttackSupport::Bin();
  ASSERT_EQ(bin.ChildCount(), 1u);
  engine::GameObject& shell = bin.Child(0).GetGameObject();
  EXPECT_EQ(shell.Name(), "Shell");
  ASSERT_NE(shell.GetComponent<game::ParticleEffect>(), nullptr);
  ASSERT_NE(shell.GetComponent<game::ExplodingMissle>(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return target.Lost() > 0.f; }, 1.f));

  // The spent shell is still in the bin as child 0, so the explosion is found as child 1.
  ASSERT_EQ(bin.ChildCount(), 2u);
  engine::GameObject& explosion = bin.Child(1).GetGameObject();
  EXPECT_EQ(explosion.Name(), "Shell Explosion");
  // The burst has to be near the shells point, 1.2 above the target's base, and not at its feet.
  EXPECT_LT(engine::Vec3::Distance(explosion.GetTransform().Position(), target.shellsPoint->Position()), 0.4f);
}

TEST_F(AttackEffectTemplatesTest, AnArrowsPictureTurnsAlongItsFlightAsTheCameraSeesIt) {
  engine::GameObject& eye = Create("Camera");
  eye.AddComponent<engine::Camera>();
  eye.GetTransform().SetPositionAndRotation({0.f, 30.f, 0.f}, engine::Quat::Euler(90.f, 0.f, 0.f));  // looking down
  engine::GameObject& arrow = engine::GameObject::Instantiate(*engine::Resources::LoadTemplate(game::ArrowTemplatePath),
                                                              {0.f, 1.f, 0.f}, engine::Quat::Identity());
  // The sprite sits on the arrow's first child, so that child is turned here and not the arrow
  // itself.
  engine::Transform& picture = arrow.GetTransform().Child(0);
  auto* renderer = picture.GetGameObject().GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(renderer->sprite.Valid());

  // Projects two points one unit apart along x to get the direction on screen. The expected angle
  // thus comes from the camera, with no assumption about how its view is turned.
  const engine::Vec3 east = engine::Camera::Main()->WorldToScreenPoint({1.f, 1.f, 0.f}) -
                            engine::Camera::Main()->WorldToScreenPoint({0.f, 1.f, 0.f});
  picture.LookAt(picture.Position() + engine::Vec3{1.f, 0.f, 0.f});
  // The rotation is read only after a frame, which gives the sprite time to follow the new facing.
  Step();
  const float expected = std::atan2(east.y, east.x) * engine::Mathf::Rad2Deg;
  EXPECT_NEAR(renderer->screenRotation, expected, 0.5f);
  picture.LookAt(picture.Position() + engine::Vec3{-1.f, 0.f, 0.f});
  Step();
  // Opposite headings may differ by +180 or -180 depending on where the angle wraps, hence the
  // absolute value.
  EXPECT_NEAR(std::fabs(renderer->screenRotation - expected), 180.f, 0.5f) << "the other way round";
}

TEST_F(AttackEffectTemplatesTest, TheFireWavePictureShowsOncePerBurst) {
  TestUnit weaver = Spawn(red, {0.f, 0.f, 0.f});
  game::ParticleEffect& emitter = game::AddFirewaveEmitter(weaver.brain->GetTransform());
  auto* picture = emitter.GetGameObject().GetComponent<game::EffectSpritePlayer>();
  auto* renderer = emitter.GetGameObject().GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(renderer, nullptr);
  // A frame passes before any burst, to show that the picture stays hidden until Emit is called.
  Step();
  EXPECT_FALSE(picture->Showing());
  EXPECT_FALSE(renderer->Enabled());

  emitter.Emit(1);
  EXPECT_TRUE(picture->Showing());
  EXPECT_TRUE(renderer->Enabled());
  EXPECT_TRUE(renderer->sprite.Valid());
  StepSeconds(0.6f);
  EXPECT_FALSE(renderer->Enabled()) << "one burst, one wave";
}

}  // namespace
}  // namespace attack_tests

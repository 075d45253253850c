#include "engine/core/Resources.h"
#include "game/content/AttackEffectTemplates.h"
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

  ASSERT_EQ(bin.ChildCount(), 2u);
  engine::GameObject& explosion = bin.Child(1).GetGameObject();
  EXPECT_EQ(explosion.Name(), "Shell Explosion");
  EXPECT_LT(engine::Vec3::Distance(explosion.GetTransform().Position(), target.shellsPoint->Position()), 0.4f);
}

}  // namespace
}  // namespace attack_tests

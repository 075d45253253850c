/*
 * Covers the sprite version of the unit animator, which shows facing through controller parameters
 * instead of turning a model. Run reads the model's rotation and writes the sight direction,
 * except for kings, whose facing is fixed by their side. The tests also cover state changes, speed
 * multipliers and the death sequence, in which the model is lifted, held and then restored before
 * the unit is returned. Parameters are often preset to a telltale value, so that a write, or its
 * absence, can be seen.
 */
#include <gtest/gtest.h>

#include "game/units/UnitSpriteAnimation.h"
#include "tests/game/behaviour/BehaviourTestSupport.h"

namespace behaviour_tests {
namespace {

class UnitSpriteAnimationTest : public BehaviourWorld {
 protected:
  UnitSpriteAnimationTest() { StartMatch(); }
  // The cast is unchecked, so it is valid only for units whose recipe used AsSprite().
  static game::UnitSpriteAnimation& Sprite(const UnitParts& u) {
    return static_cast<game::UnitSpriteAnimation&>(*u.animator);
  }
  static float Sight(const UnitParts& u, const char* axis) { return u.clips->GetFloat(axis); }
};

TEST_F(UnitSpriteAnimationTest, SightParametersFollowTheModelsFacingWithXMirrored) {
  UnitParts unit = Spawn(Recipe().AsSprite());
  struct Case {
    float yaw;  // degrees about the vertical; 0 faces +z
    float x;
    float z;
  };
  // A yaw of 90 degrees faces +x and is written as -1, while z keeps its sign. The table ends on
  // yaw 0, which leaves X at 0 for the check after the loop.
  for (Case c : {Case{90.f, -1.f, 0.f}, Case{-90.f, 1.f, 0.f}, Case{180.f, 0.f, -1.f}, Case{0.f, 0.f, 1.f}}) {
    unit.model->SetRotation(engine::Quat::Euler(0.f, c.yaw, 0.f));
    Sprite(unit).Run();
    EXPECT_NEAR(Sight(unit, "SightDirectionX"), c.x, 1e-5f) << c.yaw;
    EXPECT_NEAR(Sight(unit, "SightDirectionZ"), c.z, 1e-5f) << c.yaw;
  }
  // An unchanged facing is not written again.
  unit.clips->SetFloat("SightDirectionX", 0.3f);
  // A second write for the same facing would put X back to 0 and wipe out the 0.3.
  Sprite(unit).Run();
  EXPECT_FLOAT_EQ(Sight(unit, "SightDirectionX"), 0.3f);
}

TEST_F(UnitSpriteAnimationTest, KingsKeepAFixedFacingTowardsTheEnemyAndNeverPlayTheAttackCycle) {
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    UnitParts king = Spawn(Recipe("King").Side(side).AsSprite().AsKing().At({5.f * static_cast<float>(side), 0.f, 0.f}));
    EXPECT_TRUE(Sprite(king).isKing);
    EXPECT_FLOAT_EQ(Sight(king, "SightDirectionX"), 0.f);
    EXPECT_FLOAT_EQ(Sight(king, "SightDirectionZ"), side == 0 ? 1.f : -1.f);
    king.model->SetRotation(engine::Quat::Euler(0.f, 90.f, 0.f));
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(Sight(king, "SightDirectionX"), 0.f) << "turning the model does not turn a king's sprite";
    // Starts from a known state, so an ignored Attack1 request is visible as Idle still playing.
    king.clips->Play("Idle");
    king.animator->SetAnimationState("Attack1");
    EXPECT_EQ(king.clips->CurrentStateName(), "Idle");
    king.animator->SetAnimationState("Attack5");
    EXPECT_EQ(king.clips->CurrentStateName(), "Attack5") << "the summon gesture plays";
  }
}

TEST_F(UnitSpriteAnimationTest, StatesSwitchWithoutBlendingAndAttacksComeFromTheKindsList) {
  UnitParts unit = Spawn(Recipe().AsSprite());
  // The plain animator cross-fades with this same duration; the sprite version has to ignore it.
  unit.animator->transitionDuration = 0.5f;
  unit.animator->SetAnimationState("Run");
  EXPECT_FALSE(unit.clips->IsInTransition());
  // The choice varies from call to call, so one request would prove little.
  for (int i = 0; i < 50; ++i) {
    unit.animator->SetAnimationState("Attack1");
    const std::string& state = unit.clips->CurrentStateName();
    EXPECT_TRUE(state == "Attack1" || state == "Attack2") << state;
  }
}

TEST_F(UnitSpriteAnimationTest, OnlyMultipliersThatDifferFromOneAreWritten) {
  UnitParts unit = Spawn(Recipe().AsSprite());
  game::UnitSpriteAnimation& sprite = Sprite(unit);
  unit.clips->SetFloat("RunSpeedMultiplier", 3.f);  // e.g. set by the controller's author
  sprite.idleSpeedMultiplier = 2.f;
  sprite.attack2SpeedMultiplier = 0.5f;
  // Called again by hand, because the fields were changed after the unit had been set up.
  sprite.InitializeMultipliers();
  EXPECT_FLOAT_EQ(unit.clips->GetFloat("IdleSpeedMultiplier"), 2.f);
  EXPECT_FLOAT_EQ(unit.clips->GetFloat("Attack2SpeedMultiplier"), 0.5f);
  EXPECT_FLOAT_EQ(unit.clips->GetFloat("RunSpeedMultiplier"), 3.f) << "a value of 1 leaves the parameter alone";
  EXPECT_FLOAT_EQ(unit.clips->GetFloat("Attack1SpeedMultiplier"), 1.f);
}

TEST_F(UnitSpriteAnimationTest, DeadSpriteIsLiftedAndDrawnBehindThenPutBackAndReturned) {
  Settings().Global.deathBodiesLifetime = 1.f;
  engine::GameObject& root = Create("Sprite unit");
  const UnitRecipe recipe = Recipe().AsSprite();
  BuildUnit(root, recipe);
  UnitParts unit = Parts(root);
  auto& renderer = unit.model->GetGameObject().AddComponent<engine::SpriteRenderer>();
  // Set before Initialize, which records the current order as the one to restore; 7 also differs
  // from the usual 0, so a lost value would show.
  renderer.sortingOrder = 7;
  Initialize(unit, recipe);
  EXPECT_EQ(Sprite(unit).DefaultRenderPriority(), 7) << "the renderer on the model was found";
  engine::GameObject& shadow = Create("Shadow");
  Sprite(unit).shadow = shadow;
  Step();
  // The local position is kept to check the restore, the world position to measure the lift.
  const engine::Vec3 resting = unit.model->LocalPosition();
  const engine::Vec3 start = unit.model->Position();
  Kill(unit);
  EXPECT_FALSE(shadow.ActiveSelf()) << "the shadow goes with the body";
  EXPECT_EQ(renderer.sortingOrder, 6) << "drawn behind the living";
  // The lift covers 1 unit in 0.5 s, so 0.25 s gives 0.5. One frame moves the body by about 0.033,
  // hence the tolerance of 0.06.
  StepSeconds(0.25f);
  EXPECT_NEAR(unit.model->Position().y - start.y, 0.5f, 0.06f) << "half way up after half the lift";
  StepSeconds(0.3f);
  EXPECT_NEAR(unit.model->Position().y - start.y, 1.f, 1e-4f);
  // The lifetime counts from the top of the lift: the body is due at 0.5 + 1 = 1.5 s. This step
  // ends at 1.45 s and the next at 1.65 s.
  StepSeconds(0.9f);
  EXPECT_TRUE(unit.root->ActiveSelf()) << "the body waits deathBodiesLifetime at the top";
  StepSeconds(0.2f);
  EXPECT_FALSE(unit.root->ActiveSelf());
  EXPECT_EQ(unit.model->LocalPosition(), resting) << "ready for the next life";
  EXPECT_TRUE(shadow.ActiveSelf());
  EXPECT_EQ(renderer.sortingOrder, 7) << "back at its normal order for the next life";
}

}  // namespace
}  // namespace behaviour_tests

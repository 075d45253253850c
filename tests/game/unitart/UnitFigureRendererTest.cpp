/*
 * Tests how a figure turns its animator's clip and time into a sprite, and how it chooses
 * mirroring, size and draw order from its model and unit. Refresh is the step that updates the
 * figure, so tests change the animator or the rotation first, call Refresh and then read the
 * public fields. Frames are kept per kind and side in shared tables, which is why several tests
 * compare sprites for equality. Some tests build a bare figure by hand, others spawn whole units,
 * and the last test uses tables of its own because it depends on which poses are already drawn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerRegistry.h"
#include "engine/core/Quat.h"
#include "engine/render/ArtCache.h"
#include "engine/render/CameraView.h"
#include "game/content/UnitAnimations.h"
#include "game/content/UnitFigureFrames.h"
#include "game/content/UnitFigureRenderer.h"
#include "game/content/UnitKinds.h"
#include "game/content/UnitLooks.h"
#include "game/units/UnitHealth.h"
#include "tests/support/UnitFixture.h"

namespace {

using game::UnitFigureFrames;
using game::UnitFigureRenderer;

// A camera at the origin looking along +z: camera space is world space.
engine::CameraView StraightCamera() {
  engine::CameraView view;
  view.rotation = engine::Quat::Identity();
  view.inverseRotation = engine::Quat::Identity();
  return view;
}

class UnitFigureRendererTest : public testing_support::UnitFixture {
 protected:
  // A figure without a unit: its kind, side and clip given by hand.
  UnitFigureRenderer& BareFigure(const char* kind, int side, const char* state) {
    engine::GameObject& model = Create(std::string(kind) + " model");
    auto& animator = model.AddComponent<engine::Animator>();
    animator.SetController(engine::AnimatorControllerRegistry::Load(game::UnitAnimations::BlackPath(kind)));
    animator.Play(state);
    auto& figure = model.AddComponent<UnitFigureRenderer>();
    figure.kindKey = kind;
    figure.sideIndex = side;
    return figure;
  }

  // Turns the figure's own transform, which is also the model's, because both components sit on
  // one object.
  static void Face(UnitFigureRenderer& figure, float yawDegrees) {
    figure.GetTransform().SetRotation(engine::Quat::Euler({0.f, yawDegrees, 0.f}));
  }
};

TEST_F(UnitFigureRendererTest, FramesWrapForLoopsAndHoldTheLastPoseOtherwise) {
  // A clip has twelve frames and time is a fraction of its length. For loops whole turns are
  // dropped: 2.25 leaves 0.25, and 0.25 * 12 is frame 3. Without looping, time past the end holds
  // frame 11, so 3.0 gives 11. Negative time and NAN give frame 0 and never a bad index.
  const struct {
    float time;
    bool loops;
    int frame;
  } cases[] = {
      {0.f, true, 0},   {0.5f, true, 6},   {0.999f, true, 11}, {1.f, true, 0},   {2.25f, true, 3},
      {-1.f, true, 0},  {NAN, false, 0},   {0.f, false, 0},    {0.5f, false, 6}, {1.f, false, 11},
      {3.f, false, 11}, {0.04f, false, 0}, {0.96f, false, 11},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnitFigureFrames::FrameIndex(c.time, c.loops), c.frame) << c.time << (c.loops ? " loop" : " once");
  }
}

// Each of the twelve frames lasts 0.05 s. The clock goes to 0.01 s (frame 0), then 0.31 s (frame
// 6), then 0.60 s, where the loop starts again at frame 0.
TEST_F(UnitFigureRendererTest, TheSameFrameReusesItsSpriteAndNothingIsDrawnAgain) {
  UnitFigureRenderer& figure = BareFigure("Archer", 0, "Run");
  auto* animator = figure.GetGameObject().GetComponent<engine::Animator>();
  // Refresh accepts a null camera and still picks the sprite and size, so tests that do not look
  // at mirroring pass none.
  figure.Refresh(nullptr);
  const engine::Sprite first = figure.sprite;
  ASSERT_TRUE(first.Valid());
  // Well inside the first of twelve frames of the 0.6 s run.
  animator->Advance(0.01f);
  figure.Refresh(nullptr);
  EXPECT_EQ(figure.sprite, first);
  animator->Advance(0.3f);
  figure.Refresh(nullptr);
  EXPECT_FALSE(figure.sprite == first) << "half a stride later the pose differs";
  // One loop later the first frame comes back from the cache.
  animator->Advance(0.29f);
  figure.Refresh(nullptr);
  EXPECT_EQ(figure.sprite, first);
  auto playLoop = [&] {
    // Forty steps of 0.015 s make one loop. A step is shorter than a 0.05 s frame, so no frame is
    // skipped.
    for (int i = 0; i < 40; ++i) {
      animator->Advance(0.6f / 40.f);
      figure.Refresh(nullptr);
    }
  };
  playLoop();  // shows, and so draws, every frame once
  // The cache is shared and may hold art from elsewhere, so the count is compared with itself one
  // loop later and not with a fixed number.
  const std::size_t drawn = engine::ArtCache::Shared().Count();
  playLoop();
  EXPECT_EQ(engine::ArtCache::Shared().Count(), drawn) << "a second loop draws no new art";
  EXPECT_EQ(UnitFigureFrames::For("Archer", 0).FramesOf(*animator->CurrentClip()).sprites.size(),
            static_cast<std::size_t>(UnitFigureFrames::kFramesPerClip));
}

TEST_F(UnitFigureRendererTest, TwoUnitsOfAKindAndSideShareTheirFrames) {
  UnitFigureRenderer& a = BareFigure("Brute", 1, "Idle");
  UnitFigureRenderer& b = BareFigure("Brute", 1, "Idle");
  a.Refresh(nullptr);
  b.Refresh(nullptr);
  // Two separate figures at the same clip time must get one picture, down to the same texture and
  // the same rectangle in it.
  EXPECT_EQ(a.sprite, b.sprite);
  EXPECT_TRUE(a.sprite.texture == b.sprite.texture && a.sprite.rect == b.sprite.rect);
}

TEST_F(UnitFigureRendererTest, TheFigureMirrorsWhenItsModelFacesLeftOnScreen) {
  UnitFigureRenderer& figure = BareFigure("Swordsman", 0, "Idle");
  const engine::CameraView camera = StraightCamera();
  // The rows depend on their order, because a model with no sideways facing keeps the previous
  // answer. Yaw 0 stays flipped after -90, and yaw 180 stays unflipped after 60.
  const struct {
    float yaw;
    bool flipped;
  } turns[] = {
      {90.f, false},   // +x: the art's own facing
      {-90.f, true},   // -x
      {0.f, true},     // straight away from the camera: keeps the last facing
      {60.f, false},   // mostly right
      {180.f, false},  // towards the camera: keeps it
      {-100.f, true},
  };
  for (const auto& turn : turns) {
    Face(figure, turn.yaw);
    figure.Refresh(&camera);
    EXPECT_EQ(figure.flipX, turn.flipped) << "yaw " << turn.yaw;
  }
}

TEST_F(UnitFigureRendererTest, FiguresAreSizedInMetresFromTheirPicture) {
  UnitFigureRenderer& king = BareFigure("King", 0, "Idle");
  UnitFigureRenderer& dog = BareFigure("Dog", 0, "Idle");
  king.Refresh(nullptr);
  dog.Refresh(nullptr);
  const float scale = UnitFigureFrames::For("King", 0).Look().worldScale;
  // The height in the world is the picture's own height times the look's scale. The limits below
  // leave room for changes to the art: a king 2 m tall allows a dog of up to 1.2 m.
  EXPECT_FLOAT_EQ(king.size.y, king.sprite.WorldSize().y * scale);
  EXPECT_GT(king.size.y, 1.8f) << "a king towers over the others";
  EXPECT_LT(dog.size.y, king.size.y * 0.6f) << "a dog is small";
}

// These figures have no unit, so the playing Death clip alone must lower the order, here from 3 to
// 2. Refresh also writes the result to sortingOrder.
TEST_F(UnitFigureRendererTest, AnyFigurePlayingItsDeathDrawsBehindTheLiving) {
  UnitFigureRenderer& living = BareFigure("Ninja", 0, "Idle");
  UnitFigureRenderer& fallen = BareFigure("Ninja", 0, "Death");
  living.baseOrder = fallen.baseOrder = 3;
  living.Refresh(nullptr);
  fallen.Refresh(nullptr);
  EXPECT_EQ(living.DrawOrder(), 3);
  EXPECT_EQ(fallen.DrawOrder(), 2);
  EXPECT_EQ(fallen.sortingOrder, 2);
}

TEST_F(UnitFigureRendererTest, EveryKindsTemplateDrawsItsFigureInItsSidesColour) {
  for (const game::UnitKind& kind : game::UnitKinds()) {
    game::Unit* ours = Spawn(kind.key, Player(), {-3.f, 0.f, 0.f});
    game::Unit* theirs = Spawn(kind.key, Enemy(), {3.f, 0.f, 0.f});
    ASSERT_TRUE(ours && theirs) << kind.key;
    // Neither kindKey nor sideIndex is set by this test, so the resolved values have to come from
    // the spawned unit and its template.
    auto* mine = ours->Model()->GetGameObject().GetComponent<UnitFigureRenderer>();
    auto* other = theirs->Model()->GetGameObject().GetComponent<UnitFigureRenderer>();
    ASSERT_TRUE(mine && other) << kind.key << " has no figure on its Model";
    mine->Refresh(nullptr);
    other->Refresh(nullptr);
    EXPECT_EQ(mine->ResolvedKind(), kind.key);
    EXPECT_EQ(mine->ResolvedSide(), 0) << kind.key;
    EXPECT_EQ(other->ResolvedSide(), 1) << kind.key;
    EXPECT_TRUE(mine->sprite.Valid()) << kind.key;
    EXPECT_FALSE(mine->sprite == other->sprite) << kind.key << ": the sides must differ";
    EXPECT_EQ(UnitFigureFrames::For(kind.key, 0).Look().figure.body, game::UnitLooks::SideColor(0));
    EXPECT_EQ(UnitFigureFrames::For(kind.key, 1).Look().figure.body, game::UnitLooks::SideColor(1));
  }
  // Without this the colour checks in the loop would still pass if both sides had the same colour.
  EXPECT_FALSE(game::UnitLooks::SideColor(0) == game::UnitLooks::SideColor(1));
}

TEST_F(UnitFigureRendererTest, AKilledUnitIsDrawnOneOrderBehind) {
  game::Unit* unit = Spawn("Swordsman", Player(), {0.f, 0.f, 0.f});
  ASSERT_NE(unit, nullptr);
  auto* figure = unit->Model()->GetGameObject().GetComponent<UnitFigureRenderer>();
  ASSERT_NE(figure, nullptr);
  const int alive = figure->DrawOrder();
  // More than twice the full health, so the blow kills whatever the kind's health is: 100 would
  // take 201.
  unit->Health()->ApplyDamage(unit->Health()->MaxHP() * 2.f + 1.f, nullptr);
  ASSERT_FALSE(unit->Health()->IsAlive());
  // Read straight after the damage, with no Step or Refresh in between, so the order must follow
  // the death at once.
  EXPECT_EQ(figure->DrawOrder(), alive - 1);
}

// The same kind is asked for on both sides and still logs one error, so reporting goes by kind and
// not by kind and side. The caller gets a usable look either way, with a plain body and no weapon.
TEST_F(UnitFigureRendererTest, AnUnknownKindIsReportedOnceAndDrawnPlain) {
  testing_support::LogCapture log;
  const game::UnitLook first = game::UnitLooks::Of("Dragon", 0);
  game::UnitLooks::Of("Dragon", 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("No figure look for unit kind 'Dragon': drawn as a plain figure"));
  EXPECT_EQ(first.figure.weapon, engine::WeaponShape::None);
  EXPECT_EQ(first.body, game::UnitFigureBody::Figure);
}

TEST_F(UnitFigureRendererTest, BuildingsStandUntilHalfwayThroughTheirDeath) {
  UnitFigureRenderer& castle = BareFigure("Castle", 0, "Idle");
  auto* animator = castle.GetGameObject().GetComponent<engine::Animator>();
  castle.Refresh(nullptr);
  const engine::Sprite standing = castle.sprite;
  animator->Play("Death");
  castle.Refresh(nullptr);
  // At the start of Death a building shows the very sprite it had while idle. Advancing by the
  // whole clip length then reaches the end, where the picture must have changed.
  EXPECT_EQ(castle.sprite, standing);
  animator->Advance(animator->CurrentClipLength());
  castle.Refresh(nullptr);
  EXPECT_FALSE(castle.sprite == standing) << "a fallen castle lies in ruins";
}

}  // namespace

namespace {

// A page keeping its frame rate draws a few new poses a frame; a pose not drawn
// yet borrows the nearest drawn one (the figure at rest before any) until its turn.
TEST_F(UnitFigureRendererTest, ABudgetDrawsAFewNewPosesAFrameAndTheNearestDrawnStandsIn) {
  UnitFigureFrames table("Archer", 1);  // a table of its own: the shared ones may be drawn already
  const auto controller = engine::AnimatorControllerRegistry::Load(game::UnitAnimations::WhitePath("Archer"));
  ASSERT_TRUE(controller && !controller->Clips().empty());
  const engine::AnimationClip& clip = *controller->Clips().front();
  UnitFigureFrames::ClipFrames& frames = table.FramesOf(clip);
  // The budget is static and outlives the test. Resetting it in a destructor also covers an ASSERT
  // that returns early, which would otherwise leave later tests with a limit of one pose.
  struct Unlimited {
    ~Unlimited() { UnitFigureFrames::SetNewPosesPerFrame(0); }
  } restore;
  UnitFigureFrames::SetNewPosesPerFrame(1);
  // Step starts a new frame and with it a new budget, so each Step here allows one more pose to be
  // drawn.
  Step();
  const engine::Sprite& third = table.Frame(frames, clip, 3);
  ASSERT_TRUE(third.Valid());
  // Pose 3 used up this frame's budget and is the one pose drawn so far, so it is returned for 5.
  // Slot 5 itself stays empty, so the borrowed picture is not stored as the real one.
  EXPECT_EQ(table.Frame(frames, clip, 5), third) << "over budget: the nearest drawn pose stands in";
  EXPECT_FALSE(frames.sprites[5].Valid());
  Step();
  const engine::Sprite fifth = table.Frame(frames, clip, 5);
  EXPECT_TRUE(frames.sprites[5].Valid()) << "the next frame draws it";
  EXPECT_FALSE(fifth == third);
  EXPECT_EQ(table.Frame(frames, clip, 3), third) << "drawn poses cost no budget";

  UnitFigureFrames fresh("Archer", 1);
  UnitFigureFrames::ClipFrames& none = fresh.FramesOf(clip);
  Step();
  // The pose is spent on one table and then missing for the other, which shows that the budget is
  // shared by all tables and not kept per table.
  ASSERT_TRUE(table.Frame(frames, clip, 8).Valid());  // spends this frame's pose
  EXPECT_FALSE(frames.sprites[8] == third);
  EXPECT_EQ(fresh.Frame(none, clip, 7), fresh.Still()) << "nothing drawn in the clip yet: the figure at rest";
  EXPECT_FALSE(none.sprites[7].Valid());

  // Zero means no limit, so all twelve poses can be drawn without a Step.
  UnitFigureFrames::SetNewPosesPerFrame(0);
  for (int f = 0; f < UnitFigureFrames::kFramesPerClip; ++f) EXPECT_TRUE(fresh.Frame(none, clip, f).Valid());
  for (const auto& sprite : none.sprites) EXPECT_TRUE(sprite.Valid()) << "no budget: every pose drawn at once";
}

}  // namespace

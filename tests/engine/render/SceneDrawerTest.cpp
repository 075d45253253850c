/*
 * Draws small scenes into a 320 by 240 software target and reads the pixels back to check what
 * ends up where. The fixture puts a camera ten units in front of the origin and gives it a known
 * background colour; a test then adds renderers, calls Frame and looks at single pixels or counts
 * colours. The drawer is handed only the target, so it has to find the camera and the renderers in
 * the world by itself. Pixel 160,120 is the usual probe, because the view axis passes through the
 * middle of the frame.
 */
#include <gtest/gtest.h>

#include "engine/render/ArtCache.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawRegistry.h"
#include "engine/render/GroundShapeRenderer.h"
#include "engine/render/PlaneRenderer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using render_test::CountColor;
using testing_support::TestWorld;

namespace {

constexpr std::uint32_t kRed = 0xffff0000u;
constexpr std::uint32_t kBlue = 0xff0000ffu;
constexpr std::uint32_t kSky = 0xff202020u;

// The cache is asked by key, so keep each key to one colour, as the tests here do: test/red goes
// with kRed and test/blue with kBlue.
Sprite SolidSprite(const char* key, Color color) {
  ArtFormat format{32, 32, {0.5f, 0.f}, 32.f, {}};  // one world unit square, pivot at the bottom
  return ArtCache::Shared().Get(key, format, [color](VectorCanvas& c) { c.Clear(color); });
}

// The camera pointer is borrowed from the component on the "Camera" object, so that tests can move
// the view; the fixture does not own it.
class SceneDrawerTest : public TestWorld {
 protected:
  SceneDrawerTest() : target(320, 240) {
    GameObject& go = Create("Camera");
    go.GetTransform().SetPosition({0.f, 0.f, -10.f});
    camera = &go.AddComponent<Camera>();
    camera->backgroundColor = Image(kSky);
  }
  static Color Image(std::uint32_t argb) { return Bitmap::Unpack(argb); }

  // The position is where the sprite's pivot goes. A SolidSprite is one unit high with its pivot
  // at the bottom middle, so a y of -0.5 centres it on the default view axis.
  SpriteRenderer& AddSprite(const char* name, Vec3 at, const Sprite& sprite) {
    GameObject& go = Create(name);
    go.GetTransform().SetPosition(at);
    SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    return r;
  }
  // Draws the scene afresh on each call, so a changed component shows only in a frame taken after
  // the change. A failed read is recorded as a test failure but does not stop the test.
  Bitmap Frame() {
    drawer.Draw(target);
    Bitmap frame;
    EXPECT_TRUE(target.ReadPixels(frame));
    return frame;
  }

  SoftwareTarget target;
  SceneDrawer drawer;
  Camera* camera = nullptr;
};

TEST_F(SceneDrawerTest, NearerSpriteCoversFartherOneUnlessItsOrderIsLower) {
  // Both centred on the view axis: the near one is bigger on screen but they overlap at the centre.
  SpriteRenderer& nearRed = AddSprite("near", {0.f, -0.5f, -2.f}, SolidSprite("test/red", Image(kRed)));
  AddSprite("far", {0.f, -0.5f, 2.f}, SolidSprite("test/blue", Image(kBlue)));
  Bitmap frame = Frame();
  // The alpha byte is forced to 255 before comparing, so the check concerns the colour alone and
  // not the alpha that the target stores.
  EXPECT_EQ(frame.Pixel(160, 120) | 0xff000000u, kRed) << "same order: far first, near on top";

  nearRed.sortingOrder = -1;  // as a dead body is lowered
  frame = Frame();
  EXPECT_EQ(frame.Pixel(160, 120) | 0xff000000u, kBlue) << "a lower order draws behind whatever its depth";
  // Red stands 8 units from the camera and blue 12, so red is drawn 1.5 times as wide and a rim of
  // it must stay visible around blue.
  EXPECT_GT(CountColor(frame, kRed), 0) << "the lowered sprite still shows around the other";
}

TEST_F(SceneDrawerTest, SkipsDisabledDestroyedAndBehindCameraSprites) {
  SpriteRenderer& a = AddSprite("a", {0.f, -0.5f, 0.f}, SolidSprite("test/red", Image(kRed)));
  // Ten units behind the camera, as far away as the red sprite is in front. A projection that
  // ignored the sign of the depth would draw it just as large.
  AddSprite("behind", {0.f, -0.5f, -20.f}, SolidSprite("test/blue", Image(kBlue)));
  EXPECT_GT(CountColor(Frame(), kRed), 0);
  EXPECT_EQ(CountColor(Frame(), kBlue), 0) << "behind the camera";
  a.SetEnabled(false);
  EXPECT_EQ(CountColor(Frame(), kRed), 0);
  a.SetEnabled(true);
  GameObject::Destroy(a.GetGameObject());
  Step();
  EXPECT_EQ(CountColor(Frame(), kRed), 0);
  // Only the address of the destroyed renderer is compared. An entry left in the registry would
  // make the drawer follow a dangling pointer on its next frame.
  for (const WorldDrawable* d : DrawRegistry::World()) EXPECT_NE(d, static_cast<const WorldDrawable*>(&a));
}

TEST_F(SceneDrawerTest, SpriteSizeFollowsDepthAndWorldSize) {
  SpriteRenderer& r = AddSprite("a", {0.f, -0.5f, 0.f}, SolidSprite("test/red", Image(kRed)));
  const int atTen = CountColor(Frame(), kRed);
  r.GetTransform().SetPosition({0.f, -0.5f, 10.f});
  const int atTwenty = CountColor(Frame(), kRed);
  // Moving from z 0 to z 10 takes the distance from 10 to 20, which halves both sides. The
  // tolerance absorbs edges that fall on whole pixels.
  EXPECT_NEAR(static_cast<float>(atTwenty) / static_cast<float>(atTen), 0.25f, 0.05f)
      << "twice as far, a quarter the area";
  r.size = {2.f, 2.f};
  // The picture is 32 pixels at 32 per unit, so one unit square; a size of 2 by 2 doubles both
  // sides and gives four times the pixels.
  EXPECT_NEAR(static_cast<float>(CountColor(Frame(), kRed)) / static_cast<float>(atTwenty), 4.f, 0.3f);
}

TEST_F(SceneDrawerTest, FlipMirrorsAboutThePivot) {
  ArtFormat format{32, 32, {0.f, 0.f}, 32.f, {}};  // pivot at the left edge: the picture extends right
  const Sprite left = ArtCache::Shared().Get("test/halfred", format, [](VectorCanvas& c) {
    c.FillRect({0.f, 0.f}, {16.f, 32.f}, Color::Red());
    c.FillRect({16.f, 0.f}, {32.f, 32.f}, Color::Blue());
  });
  SpriteRenderer& r = AddSprite("a", {0.f, 0.f, 0.f}, left);
  Bitmap frame = Frame();
  // The pivot sits at the world origin, which projects to the middle column, so column 160 divides
  // what extends right of it from what extends left.
  const IntRect rightHalf{160, 0, 160, 240}, leftHalf{0, 0, 160, 240};
  EXPECT_GT(CountColor(frame, kRed, 8, rightHalf), 0);
  EXPECT_EQ(CountColor(frame, kRed, 8, leftHalf), 0);
  r.flipX = true;
  frame = Frame();
  EXPECT_EQ(CountColor(frame, kRed, 8, rightHalf), 0) << "flipped, it extends left of the pivot";
  EXPECT_GT(CountColor(frame, kRed, 8, leftHalf), 0);
  // Mirrored, the red half is now the outer (far left) one.
  const int redCols = CountColor(frame, kRed), blueCols = CountColor(frame, kBlue);
  // Each colour fills 16 of the 32 texel columns, so both should cover about the same area; a
  // tenth plus four pixels allows for rounding at the edges.
  EXPECT_NEAR(redCols, blueCols, redCols / 10 + 4);
}

TEST_F(SceneDrawerTest, GroundPlaneBoxesAndMarkingsAreProjected) {
  // The camera is aimed at the origin, where the ground, the disc and the box are all placed in
  // turn. The same centre pixel therefore goes from green to red to blue as the scene grows.
  camera->GetTransform().SetPosition({0.f, 10.f, -10.f});
  camera->GetTransform().LookAt({0.f, 0.f, 0.f});
  GameObject& ground = Create("ground");
  PlaneRenderer& plane = ground.AddComponent<PlaneRenderer>();
  plane.size = {40.f, 40.f};  // reaches behind the camera: cut at the near plane, not dropped
  plane.color = Image(0xff00ff00u);
  Bitmap frame = Frame();
  EXPECT_EQ(frame.Pixel(160, 120) | 0xff000000u, 0xff00ff00u);
  EXPECT_EQ(frame.Pixel(160, 235) | 0xff000000u, 0xff00ff00u) << "ground reaches the bottom edge";
  EXPECT_EQ(frame.Pixel(160, 2) | 0xff000000u, kSky) << "and the sky above the horizon stays clear";

  GameObject& mark = Create("mark");
  GroundShapeRenderer& disc = mark.AddComponent<GroundShapeRenderer>();
  disc.shape = GroundShapeRenderer::Shape::Disc;
  disc.size = {2.f, 2.f};
  disc.color = Image(kRed);
  frame = Frame();
  EXPECT_EQ(frame.Pixel(160, 120) | 0xff000000u, kRed) << "markings lie on the ground";

  GameObject& wall = Create("box");
  BoxRenderer& box = wall.AddComponent<BoxRenderer>();
  box.color = Image(kBlue);
  box.size = {1.f, 1.f, 1.f};
  frame = Frame();
  const std::uint32_t centre = frame.Pixel(160, 120);
  // Shading changes the brightness of a face, so the exact blue can't be expected. Red and green
  // must be zero, and the blue channel must be above 64 of 255.
  EXPECT_EQ(centre & 0x00ffff00u, 0u) << "a shaded blue face covers the marking";
  EXPECT_GT(centre & 0xffu, 0x40u);
}

// Seen whole, the field's cells are drawn from shared corners: any seam would show the sky.
TEST_F(SceneDrawerTest, ACheckerPlaneInFullViewAlternatesItsCellsWithoutSeams) {
  camera->GetTransform().SetPosition({0.f, 10.f, -10.f});
  camera->GetTransform().LookAt({0.f, 0.f, 0.f});
  GameObject& ground = Create("ground");
  PlaneRenderer& plane = ground.AddComponent<PlaneRenderer>();
  plane.size = {6.f, 6.f};
  plane.cellSize = 1.f;
  plane.color = Image(kRed);
  plane.checkerColor = Image(kBlue);
  const Bitmap frame = Frame();
  for (int y : {100, 125, 150}) {
    SCOPED_TRACE(y);
    int first = -1, last = -1, runs = 0;
    // Zero is a value p cannot take once its alpha is forced to 255, so the first cell also counts
    // as a change. Red, blue, red, blue, red, blue then gives 6 runs.
    std::uint32_t previous = 0;
    for (int x = 0; x < frame.Width(); ++x) {
      const std::uint32_t p = frame.Pixel(x, y) | 0xff000000u;
      if (p == kSky) continue;
      if (first < 0) first = x;
      last = x;
      if (p != previous) ++runs;
      previous = p;
    }
    ASSERT_GE(first, 0) << "the field is in view";
    // The first pass skips sky pixels to find both ends of the field, so it would step over a gap.
    // This pass looks at each pixel between the ends and fails on sky or on a blend of the two
    // cell colours.
    for (int x = first; x <= last; ++x) {
      const std::uint32_t p = frame.Pixel(x, y) | 0xff000000u;
      EXPECT_TRUE(p == kRed || p == kBlue) << "x " << x << " shows " << std::hex << p;
    }
    EXPECT_EQ(runs, 6) << "six cells across, alternating";
  }
}

}  // namespace

// Although it stands after the unnamed namespace, this test can use the fixture and helpers,
// because their names stay visible within the same source file.
TEST_F(SceneDrawerTest, FlashBrightensASpriteInItsOwnHue) {
  const Color blue{0.15f, 0.3f, 0.6f, 1.f};
  SpriteRenderer& r = AddSprite("lit", {0.f, -0.5f, 0.f}, SolidSprite("test/dim-blue", blue));
  const std::uint32_t before = Frame().Pixel(160, 120);
  r.flash = 1.f;
  const std::uint32_t lit = Frame().Pixel(160, 120);
  auto channel = [](std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xffu); };
  for (int shift : {0, 8, 16}) {
    // A full flash doubles each channel and stops at 255. Red of about 38 becomes about 76, while
    // blue of about 153 would reach 306 and is held at 255.
    EXPECT_NEAR(channel(lit, shift), std::min(255, 2 * channel(before, shift)), 2) << "channel at bit " << shift;
  }
  EXPECT_GT(channel(lit, 0), channel(lit, 16)) << "still blue, not turned towards red";
  r.flash = 0.f;
  EXPECT_EQ(Frame().Pixel(160, 120), before) << "the flash leaves nothing behind";
}

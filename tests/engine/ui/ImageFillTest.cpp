/*
 * Checks in pixels how filled, plain, faded, masked and text graphics are drawn, by rendering a
 * canvas in software and counting white. The fixture centres one 200 x 200 image in a 400 x 400
 * frame, so it covers pixels 100 to 300 on both axes. A test changes the image's fields and then
 * calls WhitePixels(), which draws again and counts the whole frame or a given area. Areas count
 * rows downwards from the top, while canvas positions grow upwards.
 */
#include <gtest/gtest.h>

#include "engine/render/SceneDrawer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using render_test::CountColor;
using ui_test::UiTest;

namespace {

constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr int kSide = 200;

// Draws the canvas into a 400 x 400 frame (canvas units equal pixels there) and counts white pixels.
class ImageFillTest : public UiTest {
 protected:
  ImageFillTest() : target(400, 400) {
    // Equal to the target's size, so the canvas scale is 1; another value would shift the edges
    // that the pixel areas below are written for.
    canvas->referenceResolution = {400.f, 400.f};
    GameObject& go = Ui("fill", Root(), {0.5f, 0.5f}, {}, {static_cast<float>(kSide), static_cast<float>(kSide)});
    image = &Block(go);
    image->type = Image::Type::Filled;
  }
  // Clears to black and redraws on each call, so a field set just before takes effect and no white
  // is left from the last count. The default area stands for the whole frame.
  int WhitePixels(IntRect area = {}) {
    drawer.Draw(target, Color::Black());
    Bitmap frame;
    EXPECT_TRUE(target.ReadPixels(frame));
    return CountColor(frame, kWhite, 8, area);
  }

  SoftwareTarget target;
  SceneDrawer drawer;
  Image* image = nullptr;
};

// The sweep is by angle, so shares in steps of 1/8 (the corners) cover exactly that share of the area.
TEST_F(ImageFillTest, RadialFillCoversItsShareOfTheImage) {
  const int full = kSide * kSide;
  struct Case {
    float amount;
    Image::FillOrigin origin;
    bool clockwise;
  };
  // From the middle of an edge to the corner is a triangle of 100 * 100 / 2 = 5000 pixels, 1/8 of
  // 40000, so 0.875 expects 35000. An amount of 0.3 would cover about 11625 pixels instead of
  // 12000.
  const Case cases[] = {
      {0.25f, Image::FillOrigin::Top, true},   {0.25f, Image::FillOrigin::Bottom, false},
      {0.5f, Image::FillOrigin::Left, true},   {0.125f, Image::FillOrigin::Right, true},
      {0.875f, Image::FillOrigin::Top, false}, {1.f, Image::FillOrigin::Top, true},
      {0.f, Image::FillOrigin::Top, true},
  };
  image->fillMethod = Image::FillMethod::Radial360;
  for (const Case& c : cases) {
    image->fillAmount = c.amount;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    const int expected = static_cast<int>(c.amount * static_cast<float>(full));
    // Allows 402 pixels either way for the slanted edges of the sweep.
    EXPECT_NEAR(WhitePixels(), expected, full * 0.01 + 2) << "fill " << c.amount;
  }
}

TEST_F(ImageFillTest, QuarterFromTheTopClockwiseIsTheTopRightQuadrant) {
  // Origin and direction are left at their defaults, so the result depends on those too.
  image->fillMethod = Image::FillMethod::Radial360;
  image->fillAmount = 0.25f;
  const IntRect topRight{200, 100, 100, 100}, topLeft{100, 100, 100, 100}, bottomRight{200, 200, 100, 100};
  EXPECT_NEAR(WhitePixels(topRight), 100 * 100, 200);
  EXPECT_EQ(WhitePixels(topLeft), 0);
  EXPECT_EQ(WhitePixels(bottomRight), 0);
}

TEST_F(ImageFillTest, LinearFillsGrowFromTheirOrigin) {
  image->fillMethod = Image::FillMethod::Horizontal;
  image->fillOrigin = Image::FillOrigin::Left;
  image->fillAmount = 0.3f;
  // 0.3 of 200 is 60 columns of 200 pixels; the tolerance is one column.
  EXPECT_NEAR(WhitePixels(), 60 * 200, 200);
  EXPECT_NEAR(WhitePixels({100, 100, 60, 200}), 60 * 200, 200);
  image->fillOrigin = Image::FillOrigin::Right;
  EXPECT_NEAR(WhitePixels({240, 100, 60, 200}), 60 * 200, 200);
  image->fillMethod = Image::FillMethod::Vertical;
  image->fillOrigin = Image::FillOrigin::Bottom;
  image->fillAmount = 0.5f;
  EXPECT_NEAR(WhitePixels({100, 200, 200, 100}), 200 * 100, 200) << "the lower half, rows down from the middle";
}

TEST_F(ImageFillTest, GroupAlphaAndMasksShapeWhatIsDrawn) {
  image->type = Image::Type::Simple;
  EXPECT_NEAR(WhitePixels(), kSide * kSide, 2);
  CanvasGroup& group = image->GetGameObject().AddComponent<CanvasGroup>();
  group.alpha = 0.f;
  EXPECT_EQ(WhitePixels(), 0);
  group.alpha = 1.f;
  GameObject& viewport = Ui("viewport", Root(), {0.5f, 0.5f}, {0.f, 50.f}, {200.f, 100.f});
  viewport.AddComponent<RectMask>();
  image->GetTransform().SetParent(&viewport.GetTransform(), true);
  // The viewport's centre lies 50 above the canvas centre, so -50 inside it puts the image back in
  // the middle, with its upper 100 rows under the mask.
  image->GetGameObject().GetComponent<RectTransform>()->anchoredPosition = {0.f, -50.f};
  EXPECT_NEAR(WhitePixels(), 200 * 100, 2) << "the mask keeps the upper half";
}

TEST_F(ImageFillTest, TextDrawsInsideItsRectangleByAlignment) {
  // The image is white as well and would be counted along with the letters.
  image->GetGameObject().SetActive(false);
  GameObject& label = Ui("label", Root(), {0.5f, 0.5f}, {}, {380.f, 80.f});
  Text& text = label.AddComponent<Text>();
  text.text = "Stick";
  text.fontSize = 40.f;
  text.alignment = TextAnchor::MiddleLeft;
  const int drawn = WhitePixels();
  // Proves that letters were drawn at all; without it the zero count on the right half would also
  // pass for an empty frame.
  EXPECT_GT(drawn, 200);
  EXPECT_EQ(WhitePixels({200, 0, 200, 400}), 0) << "left aligned: nothing on the right half";
  text.alignment = TextAnchor::MiddleRight;
  EXPECT_EQ(WhitePixels({0, 0, 200, 400}), 0);
  text.SetInt(42);
  EXPECT_EQ(text.GetText(), "42");
}

}  // namespace

/*
 * Checks the rectangle arithmetic: how anchors, pivot, position, size, scale and canvas resolution
 * turn into screen pixels. Tests set the fields, run Layout() and compare ScreenRect() with
 * numbers worked out by hand on a 1920 x 1080 screen, with y growing upwards from the bottom edge.
 * The last test changes the screen's size, where the canvas scale comes in.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using ui_test::UiTest;

namespace {

// Compares to a thousandth of a pixel, since scaled rectangles do not come out as exact floats;
// the label tells which case failed.
void ExpectRect(const Rect& r, Rect expected, const char* what) {
  EXPECT_NEAR(r.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(r.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(r.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(r.height, expected.height, 1e-3f) << what;
}

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, AnchorsPivotsAndOffsetsPlaceNestedRectangles) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // screen pixels, y up
  };
  // A position is measured from the anchor to the pivot: the corner case puts its pivot at (1910,
  // 1060) and reaches 300 left and 50 down from there. With anchors apart, the size is added to
  // the span between them, so the band is 1920 - 100 = 1820 wide.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 100.f}, {860.f, 490.f, 200.f, 100.f}},
      {"top-right corner",
       {1.f, 1.f},
       {1.f, 1.f},
       {1.f, 1.f},
       {-10.f, -20.f},
       {300.f, 50.f},
       {1610.f, 1010.f, 300.f, 50.f}},
      {"bottom-left pivot", {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {40.f, 30.f}, {10.f, 10.f}, {40.f, 30.f, 10.f, 10.f}},
      {"stretched band", {0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 5.f}, {-100.f, 80.f}, {50.f, 5.f, 1820.f, 80.f}},
  };
  for (const Case& c : cases) {
    GameObject& go = Create(c.name);
    go.GetTransform().SetParent(&Root());
    RectTransform& r = go.AddComponent<RectTransform>();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.position;
    r.sizeDelta = c.size;
  }
  Layout();
  for (const Case& c : cases) {
    // Objects are found again by case name, so the names must differ.
    RectTransform* r = Root().Find(c.name)->GetGameObject().GetComponent<RectTransform>();
    ExpectRect(r->ScreenRect(), c.expected, c.name);
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentThroughSeveralLevels) {
  GameObject& panel = Ui("panel", Root(), {1.f, 0.f}, {-200.f, 150.f}, {400.f, 300.f});  // centre (1720, 150)
  GameObject& row = Ui("row", panel.GetTransform(), {0.5f, 1.f}, {0.f, -25.f}, {380.f, 50.f});
  GameObject& cell = Ui("cell", row.GetTransform(), {0.f, 0.5f}, {30.f, 0.f}, {40.f, 40.f});
  Layout();
  ExpectRect(panel.GetComponent<RectTransform>()->ScreenRect(), {1520.f, 0.f, 400.f, 300.f}, "panel");
  // The row's anchor is the middle of the panel's top edge, (1720, 300); 25 lower is its centre,
  // so it spans y 250..300.
  ExpectRect(row.GetComponent<RectTransform>()->ScreenRect(), {1530.f, 250.f, 380.f, 50.f}, "row");
  ExpectRect(cell.GetComponent<RectTransform>()->ScreenRect(), {1540.f, 255.f, 40.f, 40.f}, "cell");
  // Scaling the panel about its pivot moves and grows everything inside.
  panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1.f});
  Layout();
  // Distances from the panel's pivot (1720, 150) are halved: x 1540 becomes 1720 - 90 = 1630, and
  // y 255 becomes 150 + 52.5 = 202.5.
  ExpectRect(cell.GetComponent<RectTransform>()->ScreenRect(), {1630.f, 202.5f, 20.f, 20.f}, "scaled cell");
}

TEST_F(RectTransformTest, StretchKeepsInsetsOnEachSide) {
  GameObject& frame = Ui("frame", Root(), {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 200.f});
  GameObject& inner = Ui("inner", frame.GetTransform(), {0.5f, 0.5f}, {}, {});
  RectTransform& r = *inner.GetComponent<RectTransform>();
  // An off-centre pivot, to show that the insets hold wherever the pivot is.
  r.pivot = {0.2f, 0.7f};
  // The first pair is left and bottom, the second right and top, which leaves 360 x 140 at (770,
  // 460).
  r.Stretch({10.f, 20.f}, {30.f, 40.f});
  Layout();
  ExpectRect(r.ScreenRect(), {760.f + 10.f, 440.f + 20.f, 400.f - 40.f, 200.f - 60.f}, "inset");
}

TEST_F(RectTransformTest, CanvasScalesFromTheReferenceResolution) {
  EXPECT_NEAR(canvas->ScaleFactorFor(1920.f, 1080.f), 1.f, 1e-6f);
  // Width and height shrink by the same ratio, so the match setting makes no difference here.
  EXPECT_NEAR(canvas->ScaleFactorFor(1280.f, 720.f), 2.f / 3.f, 1e-5f);
  canvas->matchWidthOrHeight = 1.f;
  EXPECT_NEAR(canvas->ScaleFactorFor(2560.f, 1080.f), 1.f, 1e-5f) << "matching height: a wide phone keeps heights";
  canvas->matchWidthOrHeight = 0.f;
  EXPECT_NEAR(canvas->ScaleFactorFor(2560.f, 1080.f), 2560.f / 1920.f, 1e-5f);

  Screen::SetResolution(1280, 720, false);
  canvas->matchWidthOrHeight = 0.5f;
  GameObject& corner = Ui("corner", Root(), {1.f, 1.f}, {-100.f, -100.f}, {200.f, 200.f});
  Layout();
  ExpectRect(corner.GetComponent<RectTransform>()->ScreenRect(),
             {1280.f - 200.f / 1.5f, 720.f - 200.f / 1.5f, 200.f / 1.5f, 200.f / 1.5f},
             "same place in reference units, two thirds the pixels");
}

}  // namespace

/*
 * Checks where layout groups, a grid and a size fitter put and size their children, in screen
 * pixels with y growing upwards. Each test builds a 600 x 200 box, adds a group and fills it
 * through Children(). Layout() has to run after a change and before rectangles are read through
 * R(), since the groups place children during that pass. Expected values are written as sums from
 * the box's edges: 660 on the left, 440 at the bottom and 640 at the top.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using ui_test::UiTest;

namespace {

class LayoutTest : public UiTest {
 protected:
  // A 600 x 200 box centred on the screen: x 660..1260, y 440..640.
  GameObject& Box() { return Ui("box", Root(), {0.5f, 0.5f}, {}, {600.f, 200.f}); }
  // Names the children c0, c1 and so on, in the order the groups place them. The returned pointers
  // are borrowed; the objects belong to the scene.
  std::vector<RectTransform*> Children(GameObject& parent, int count, Vec2 size) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < count; ++i) {
      out.push_back(
          Ui("c" + std::to_string(i), parent.GetTransform(), {0.5f, 0.5f}, {}, size).GetComponent<RectTransform>());
    }
    return out;
  }
  static Rect R(RectTransform* r) { return r->ScreenRect(); }
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenInARow) {
  GameObject& box = Box();
  HorizontalLayoutGroup& row = box.AddComponent<HorizontalLayoutGroup>();
  // The order is left, right, top, bottom: the checks below find 10 on the left and 20 at the top.
  row.padding = {10.f, 0.f, 20.f, 0.f};
  row.spacing = 5.f;
  auto kids = Children(box, 3, {100.f, 50.f});
  Layout();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(R(kids[i]).x, 670.f + 105.f * static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(R(kids[i]).y, 640.f - 20.f - 50.f) << "top padding from the upper edge";
  }
  row.childAlignment = TextAnchor::MiddleCenter;
  Layout();
  // The row is 3 * 100 + 2 * 5 = 310 wide in the 590 left by the padding, so it starts at 670 +
  // 140 = 810.
  EXPECT_FLOAT_EQ(R(kids[0]).x, 660.f + 10.f + (590.f - 310.f) * 0.5f);
  EXPECT_FLOAT_EQ(R(kids[0]).y, 440.f + (180.f - 50.f) * 0.5f);
  kids[1]->GetGameObject().SetActive(false);
  Layout();
  EXPECT_FLOAT_EQ(R(kids[2]).x, R(kids[0]).x + 105.f) << "inactive children leave no gap";
  // Active again, so that ignoreLayout alone is what takes the child out of the row.
  kids[1]->GetGameObject().SetActive(true);
  kids[1]->GetGameObject().AddComponent<LayoutElement>().ignoreLayout = true;
  Layout();
  EXPECT_FLOAT_EQ(R(kids[2]).x, R(kids[0]).x + 105.f);
}

TEST_F(LayoutTest, VerticalGroupCanSizeAndStretchChildren) {
  GameObject& box = Box();
  VerticalLayoutGroup& column = box.AddComponent<VerticalLayoutGroup>();
  column.childControlWidth = true;
  column.childForceExpandWidth = true;
  column.spacing = 10.f;
  auto kids = Children(box, 2, {100.f, 40.f});
  Layout();
  EXPECT_FLOAT_EQ(R(kids[0]).width, 600.f) << "stretched across";
  // The first child hangs from the top edge, 640 - 40 = 600; the second follows at 600 - 10 - 40 =
  // 550.
  EXPECT_FLOAT_EQ(R(kids[0]).y, 600.f);
  EXPECT_FLOAT_EQ(R(kids[1]).y, 550.f);
  column.childForceExpandHeight = true;
  column.childControlHeight = true;
  Layout();
  EXPECT_FLOAT_EQ(R(kids[0]).height, 95.f) << "(200 - 10) shared by two";
}

TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft) {
  GameObject& box = Box();
  GridLayoutGroup& grid = box.AddComponent<GridLayoutGroup>();
  grid.cellSize = {100.f, 50.f};
  grid.cellSpacing = {10.f, 10.f};
  auto kids = Children(box, 7, {10.f, 10.f});
  Layout();
  // Five columns take 5 * 100 + 4 * 10 = 540 of the 600; a sixth would need 650.
  EXPECT_EQ(grid.Columns(7, 600.f), 5);
  EXPECT_FLOAT_EQ(R(kids[4]).x, 660.f + 440.f);
  EXPECT_FLOAT_EQ(R(kids[5]).x, 660.f);
  EXPECT_FLOAT_EQ(R(kids[5]).y, 640.f - 60.f - 50.f) << "second row";
  // The grid overrides the child's own 10 x 10 size with the cell size.
  EXPECT_FLOAT_EQ(R(kids[5]).width, 100.f);
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  Layout();
  EXPECT_FLOAT_EQ(R(kids[3]).x, 660.f);
  EXPECT_FLOAT_EQ(R(kids[6]).y, 640.f - 120.f - 50.f) << "third row";
}

TEST_F(LayoutTest, ContentSizeFitterGrowsWithTheGroup) {
  GameObject& box = Box();
  box.AddComponent<HorizontalLayoutGroup>().spacing = 20.f;
  ContentSizeFitter& fitter = box.AddComponent<ContentSizeFitter>();
  fitter.horizontalFit = ContentSizeFitter::Fit::PreferredSize;
  fitter.verticalFit = ContentSizeFitter::Fit::PreferredSize;
  auto kids = Children(box, 4, {80.f, 30.f});
  // The child itself stays 30 tall when created; the element's 70 is what the group reports as its
  // preferred height, and the fitter turns the 600 x 200 box into 380 x 70.
  kids[2]->GetGameObject().AddComponent<LayoutElement>().preferredHeight = 70.f;
  Layout();
  const Rect r = box.GetComponent<RectTransform>()->ScreenRect();
  EXPECT_FLOAT_EQ(r.width, 4.f * 80.f + 3.f * 20.f);
  EXPECT_FLOAT_EQ(r.height, 70.f) << "the tallest preferred height";
}

}  // namespace

/*
 * Checks scrolling by drag, wheel and direct setting on a list of ten rows, 1000 tall, in a view
 * 400 tall. The content hangs from the view's top edge by its own top, so its anchored y is the
 * distance scrolled: 0 at the top, 1000 - 400 = 600 at the bottom. The normalized position runs
 * the other way, from 1 at the top to 0 at the bottom. The fixture starts with clamped movement
 * and no inertia, so a drag's result is exact.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using ui_test::UiTest;

namespace {

class ScrollRectTest : public UiTest {
 protected:
  ScrollRectTest() {
    GameObject& view = Ui("view", Root(), {0.5f, 0.5f}, {}, {300.f, 400.f});  // y 340..740
    Block(view);
    view.AddComponent<RectMask>();
    // Starts with no height; the layout group and the fitter below give it the height of its rows.
    GameObject& content = Ui("content", view.GetTransform(), {0.5f, 1.f}, {}, {300.f, 0.f}, {0.5f, 1.f});
    contentRect = content.GetComponent<RectTransform>();
    content.AddComponent<VerticalLayoutGroup>();
    content.AddComponent<ContentSizeFitter>();
    for (int i = 0; i < 10; ++i) {  // 10 rows of 100: 1000 tall in a 400 view
      GameObject& row = Ui("row" + std::to_string(i), content.GetTransform(), {0.5f, 1.f}, {}, {300.f, 100.f});
      Block(row);
      if (i == 0) {
        firstButton = &row.AddComponent<Button>();
        firstButton->onClick.Add([this] { ++clicks; });
      }
    }
    scroll = &view.AddComponent<ScrollRect>();
    scroll->content = contentRect;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    // The scroll range depends on the content's height, so the rows must be laid out before a test
    // drags.
    Layout();
  }

  // Sends evenly spaced moves, the last one exactly at the end point. The cast keeps the fraction
  // from being an integer division, which would be 0 until the last step.
  void Drag(Vec2 from, Vec2 to, int steps = 4) {
    events->PointerDown(0, from);
    for (int i = 1; i <= steps; ++i) events->PointerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
    events->PointerUp(0, to);
  }

  RectTransform* contentRect = nullptr;
  ScrollRect* scroll = nullptr;
  Button* firstButton = nullptr;
  int clicks = 0;
};

TEST_F(ScrollRectTest, ContentGrowsWithItsRowsAndStartsAtTheTop) {
  EXPECT_FLOAT_EQ(contentRect->LocalRect().height, 1000.f);
  EXPECT_NEAR(scroll->NormalizedPosition().y, 1.f, 1e-4f);
  EXPECT_EQ(TopAt({960.f, 700.f})->Name(), "row0");
  EXPECT_EQ(TopAt({960.f, 350.f})->Name(), "row3");
}

TEST_F(ScrollRectTest, DraggingScrollsAndStopsAtTheEnds) {
  Drag({960.f, 500.f}, {960.f, 650.f});
  EXPECT_FLOAT_EQ(contentRect->anchoredPosition.y, 150.f) << "dragging up by 150 shows what lies below";
  Layout();
  // The content's top is now at 740 + 150 = 890, so row1 spans y 690..790.
  EXPECT_EQ(TopAt({960.f, 700.f})->Name(), "row1");
  EXPECT_EQ(clicks, 0);
  Drag({960.f, 400.f}, {960.f, 1000.f});
  // 150 + 600 would be 750, past the limit. The pointer leaves the view on the way and the drag
  // goes on.
  EXPECT_FLOAT_EQ(contentRect->anchoredPosition.y, 600.f) << "clamped at the bottom end";
  EXPECT_NEAR(scroll->NormalizedPosition().y, 0.f, 1e-4f);
  Drag({960.f, 700.f}, {960.f, 100.f});
  EXPECT_FLOAT_EQ(contentRect->anchoredPosition.y, 0.f) << "and at the top end";
}

TEST_F(ScrollRectTest, TapOnARowStillClicksAndTheWheelScrolls) {
  events->PointerDown(0, {960.f, 700.f});
  // Two pixels of movement are too few for a drag, so row0's button gets its click.
  events->PointerUp(0, {962.f, 702.f});
  EXPECT_EQ(clicks, 1);
  events->Scroll({960.f, 600.f}, {0.f, -2.f});  // two steps towards the user: down the list
  EXPECT_FLOAT_EQ(contentRect->anchoredPosition.y, 2.f * scroll->scrollSensitivity);
  scroll->SetNormalizedPosition({0.f, 0.5f});
  // Half of the 600 range.
  EXPECT_FLOAT_EQ(contentRect->anchoredPosition.y, 300.f);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAfterRelease) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  events->PointerDown(0, {960.f, 500.f});
  events->PointerMove(0, {960.f, 400.f});
  events->PointerMove(0, {960.f, 300.f});
  const float pulled = contentRect->anchoredPosition.y;
  EXPECT_LT(pulled, 0.f) << "past the top end";
  // The pointer went down by 200 in all; content that followed it fully would be at -200.
  EXPECT_GT(pulled, -200.f) << "but resisting";
  events->PointerUp(0, {960.f, 300.f});
  StepSeconds(1.f);
  // The spring works although inertia is off in the fixture; after one second it is within half a
  // unit of the end.
  EXPECT_NEAR(contentRect->anchoredPosition.y, 0.f, 0.5f);
}

}  // namespace

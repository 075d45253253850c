#include <gtest/gtest.h>

#include <string>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/InfiniteScroll.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using ui_test::UiTest;

namespace {

// A 600-wide view over a row of 200-wide pages with 20 between them, padded
// so that every page can be centred: page i is centred at content x 300 + 220 i.
class ScrollSnapTest : public UiTest {
 protected:
  static constexpr float kStep = 220.f;

  void Build(int pages, bool endless) {
    GameObject& view = Ui("view", Root(), {0.5f, 0.5f}, {}, {600.f, 200.f});  // x 660..1260
    Block(view);
    view.AddComponent<RectMask>();
    GameObject& content = Ui("content", view.GetTransform(), {0.f, 0.5f}, {}, {0.f, 200.f}, {0.f, 0.5f});
    contentRect = content.GetComponent<RectTransform>();
    auto& row = content.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 20.f;
    row.padding.left = row.padding.right = 200.f;
    auto& fitter = content.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::Fit::PreferredSize;
    fitter.verticalFit = ContentSizeFitter::Fit::Unconstrained;
    for (int i = 0; i < pages; ++i) Block(Ui("page" + std::to_string(i), content.GetTransform(), {0.f, 0.5f}, {}, {200.f, 200.f}));
    scroll = &view.AddComponent<ScrollRect>();
    scroll->content = contentRect;
    scroll->vertical = false;
    snap = &view.AddComponent<ScrollSnap>();
    snap->onSelectionChangeEnd.Add([this](int page) { settled.push_back(page); });
    if (endless) {
      scroll->movementType = ScrollRect::MovementType::Unrestricted;
      endlessScroll = &view.AddComponent<InfiniteScroll>();
      Layout();
      endlessScroll->Init();
    }
    Layout();
  }
  // A finger drag across the view in `steps` frames of 1/60 s.
  void Swipe(float fromX, float toX, int steps) {
    events->PointerDown(0, {fromX, 540.f});
    Step();
    for (int i = 1; i <= steps; ++i) {
      events->PointerMove(0, {fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(steps), 540.f});
      Step();
    }
    events->PointerUp(0, {toX, 540.f});
  }
  // Which page's centre is on the view's centre (screen x 960), by name.
  std::string CentredPage() {
    Layout();
    for (std::size_t i = 0; i < contentRect->GetTransform().ChildCount(); ++i) {
      GameObject& page = contentRect->GetTransform().Child(i).GetGameObject();
      if (std::fabs(page.GetComponent<RectTransform>()->ScreenRect().Center().x - 960.f) < 1.f) return page.Name();
    }
    return "none";
  }

  RectTransform* contentRect = nullptr;
  ScrollRect* scroll = nullptr;
  ScrollSnap* snap = nullptr;
  InfiniteScroll* endlessScroll = nullptr;
  std::vector<int> settled;
};

TEST_F(ScrollSnapTest, ASlowDragSettlesOnTheNearestPageAndAFlingTurnsOnePage) {
  Build(5, false);
  EXPECT_EQ(CentredPage(), "page0");
  // 130 to the left, slowly (about 130 units/s): past half a page, so page 1.
  Swipe(1000.f, 870.f, 60);
  EXPECT_TRUE(snap->IsSnapping());
  StepSeconds(1.f);
  EXPECT_FALSE(snap->IsSnapping());
  EXPECT_EQ(CentredPage(), "page1");
  EXPECT_EQ(settled, std::vector<int>{1});
  // 60 to the right slowly: not half a page, back to page 1.
  Swipe(900.f, 960.f, 60);
  StepSeconds(1.f);
  EXPECT_EQ(CentredPage(), "page1");
  // A quick flick of 80 to the left in 3 frames (1600 units/s) turns one page on.
  Swipe(1000.f, 920.f, 3);
  StepSeconds(1.f);
  EXPECT_EQ(CentredPage(), "page2");
  EXPECT_EQ(settled, (std::vector<int>{1, 1, 2}));
  // A fling at the last page stays on it.
  snap->SnapTo(4);
  StepSeconds(1.f);
  Swipe(1000.f, 900.f, 3);
  StepSeconds(1.f);
  EXPECT_EQ(CentredPage(), "page4");
}

TEST_F(ScrollSnapTest, AFlungStripGlidesDampedAndEndsOnAPage) {
  Build(5, false);
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  scroll->SetVelocity({-600.f, 0.f});
  Step();
  const float first = contentRect->anchoredPosition.x;
  StepSeconds(0.5f);
  const float afterHalf = contentRect->anchoredPosition.x;
  StepSeconds(0.5f);
  const float afterOne = contentRect->anchoredPosition.x;
  EXPECT_LT(first, 0.f);
  EXPECT_LT(afterHalf - first, 0.f);
  EXPECT_GT(afterOne - afterHalf, afterHalf - first) << "the second half second covers less ground";
  EXPECT_LT(std::fabs(scroll->Velocity().x), 600.f * 0.4f) << "damped";
  PointerEventData release;
  snap->OnEndDrag(release);
  StepSeconds(1.f);
  EXPECT_NE(CentredPage(), "none");
  ASSERT_EQ(settled.size(), 1u);
  EXPECT_EQ("page" + std::to_string(settled[0]), CentredPage());
}

TEST_F(ScrollSnapTest, AnEndlessStripNeverRunsOutAndKeepsWhatIsShownInPlace) {
  Build(8, true);
  // 20 pages' worth of travel: without recycling the strip would be long gone.
  for (int frame = 0; frame < 120; ++frame) {
    scroll->SetVelocity({-kStep * 20.f / 2.f, 0.f});
    Step();
    Layout();
    int shown = 0;
    for (std::size_t i = 0; i < contentRect->GetTransform().ChildCount(); ++i) {
      const Rect r = contentRect->GetTransform().Child(i).GetGameObject().GetComponent<RectTransform>()->ScreenRect();
      shown += r.x < 1260.f && r.x + r.width > 660.f ? 1 : 0;
    }
    ASSERT_GE(shown, 2) << "frame " << frame << ": the view is covered by pages";
  }
  const std::string before = contentRect->GetTransform().Child(0).GetGameObject().Name();
  EXPECT_NE(before, "page0") << "pages went round";
  scroll->StopMovement();
  PointerEventData release;
  snap->OnEndDrag(release);
  StepSeconds(1.f);
  ASSERT_EQ(settled.size(), 1u);
  Layout();
  // The page the snap reports by index is the one standing in the centre.
  GameObject& reported = contentRect->GetTransform().Child(static_cast<std::size_t>(settled[0])).GetGameObject();
  EXPECT_EQ(reported.Name(), CentredPage());
}

}  // namespace

/*
 * Checks which object a pointer hits at a screen point, with nested rectangles, canvas groups,
 * masks and several canvases in play. Tests build overlapping blocks and ask TopAt() for the
 * topmost hit, or RaycastAll() for the full list, which runs from the topmost down. Between
 * questions they change one condition, such as a group flag, a sorting order or a parent, and
 * expect the answer to follow at once. The later tests look at the bookkeeping behind this:
 * whether a canvas counts as nested, and the list of enabled canvases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using ui_test::UiTest;

namespace {

class RaycastTest : public UiTest {};

TEST_F(RaycastTest, HitsTheTopmostGraphicThroughNestedAnchors) {
  GameObject& panel = Ui("panel", Root(), {1.f, 1.f}, {-300.f, -200.f}, {400.f, 300.f});  // x 1420..1820, y 730..1030
  Block(panel);
  GameObject& button = Ui("button", panel.GetTransform(), {0.f, 0.f}, {60.f, 40.f}, {80.f, 40.f});  // x 1440..1520
  Block(button);
  // As large as the button and in front of it, so the probes on the button would find the label if
  // texts caught pointers.
  GameObject& label = Ui("label", button.GetTransform(), {0.5f, 0.5f}, {}, {80.f, 40.f});
  label.AddComponent<Text>().text = "Go";  // texts do not catch pointers by default

  struct Probe {
    Vec2 point;
    GameObject* expected;
  };
  // The button covers x 1440..1520 and y 750..790, so (1441, 751) is just inside its corner and
  // (1430, 740) just outside, still on the panel.
  const Probe probes[] = {
      {{1480.f, 770.f}, &button}, {{1441.f, 751.f}, &button}, {{1600.f, 900.f}, &panel},
      {{1430.f, 740.f}, &panel},  {{1400.f, 900.f}, nullptr}, {{1480.f, 720.f}, nullptr},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(TopAt(p.point), p.expected) << p.point.x << "," << p.point.y;
  }
  std::vector<RaycastResult> hits;
  events->RaycastAll({1480.f, 770.f}, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1].gameObject, &panel) << "everything under the point, topmost first";
}

TEST_F(RaycastTest, CanvasGroupBlocksOrLetsPointersThrough) {
  GameObject& field = Ui("field blocker", Root(), {0.5f, 0.5f}, {}, {1000.f, 1000.f});
  Block(field);
  // Has no graphic and cannot be hit itself; it only carries the group that governs the inner
  // block.
  GameObject& overlay = Ui("overlay", Root(), {0.5f, 0.5f}, {}, {400.f, 400.f});
  CanvasGroup& group = overlay.AddComponent<CanvasGroup>();
  GameObject& inner = Ui("inner", overlay.GetTransform(), {0.5f, 0.5f}, {}, {200.f, 200.f});
  Block(inner);
  const Vec2 centre{960.f, 540.f};
  EXPECT_EQ(TopAt(centre), &inner);
  group.blocksRaycasts = false;
  EXPECT_EQ(TopAt(centre), &field) << "the group lets the pointer through to what lies below";
  CanvasGroup& own = inner.AddComponent<CanvasGroup>();
  own.ignoreParentGroups = true;
  EXPECT_EQ(TopAt(centre), &inner) << "a group that ignores its parents catches again";
  // Puts the inner block back under the overlay's group, so the next check depends on that group's
  // flags again.
  own.ignoreParentGroups = false;
  group.blocksRaycasts = true;
  group.interactable = false;
  EXPECT_EQ(TopAt(centre), &inner) << "not interactable still blocks";
  overlay.SetActive(false);
  EXPECT_EQ(TopAt(centre), &field) << "inactive objects are not hit";
}

TEST_F(RaycastTest, RaycastTargetMaskAndCanvasOrderDecide) {
  GameObject& viewport = Ui("viewport", Root(), {0.5f, 0.5f}, {}, {200.f, 200.f});
  viewport.AddComponent<RectMask>();
  // The item spans y 590..790 and the viewport y 440..640, so 620 lies in both and 700 in the item
  // alone.
  GameObject& item = Ui("item", viewport.GetTransform(), {0.5f, 0.5f}, {0.f, 150.f}, {100.f, 200.f});
  Image& itemImage = Block(item);
  EXPECT_EQ(TopAt({960.f, 620.f}), &item);
  EXPECT_EQ(TopAt({960.f, 700.f}), nullptr) << "clipped by the viewport";
  itemImage.raycastTarget = false;
  EXPECT_EQ(TopAt({960.f, 620.f}), nullptr);

  GameObject& popupCanvas = Create("popup canvas");
  Canvas& popup = popupCanvas.AddComponent<Canvas>();
  GameObject& dialog = Ui("dialog", popupCanvas.GetTransform(), {0.5f, 0.5f}, {}, {300.f, 300.f});
  Block(dialog);
  GameObject& below = Ui("below", Root(), {0.5f, 0.5f}, {}, {300.f, 300.f});
  Block(below);
  // Both blocks cover the screen centre, so the canvas order decides: 5 puts the popup above the
  // fixture's canvas and -5 below it.
  popup.sortingOrder = 5;
  EXPECT_EQ(TopAt({960.f, 540.f}), &dialog);
  popup.sortingOrder = -5;
  EXPECT_EQ(TopAt({960.f, 540.f}), &below);
}

// A canvas above draws (and hits) another only through interface objects: one
// under a plain object is a root of its own, and stays right when the plain
// object turns into an interface object later.
TEST_F(RaycastTest, CanvasUnderAPlainObjectIsARootUntilThatObjectJoinsTheInterface) {
  GameObject& holder = engine::GameObject::Create("plain holder", &Root());
  GameObject& innerObject = engine::GameObject::Create("inner canvas", &holder.GetTransform());
  Canvas& inner = innerObject.AddComponent<Canvas>();
  // As a root of its own the canvas is sorted by this order, above the one it hangs under.
  inner.sortingOrder = 1;
  GameObject& dialog = Ui("dialog", innerObject.GetTransform(), {0.5f, 0.5f}, {}, {300.f, 300.f});
  Block(dialog);
  EXPECT_FALSE(inner.IsNested());
  EXPECT_FALSE(inner.IsNested()) << "asked again, from what it remembers";
  EXPECT_EQ(TopAt({960.f, 540.f}), &dialog);

  // Gives the holder a RectTransform, which closes the gap in the line of interface objects. The
  // remembered answer has to be dropped although nothing on the inner canvas itself changed.
  engine::RectTransform::Require(holder).Stretch();
  EXPECT_TRUE(inner.IsNested()) << "the holder is an interface object now";
  std::vector<RaycastResult> hits;
  events->RaycastAll({960.f, 540.f}, hits);
  // Were the canvas still treated as a root as well, the dialog would be listed twice.
  ASSERT_EQ(hits.size(), 1u) << "hit once, through the canvas above";
  EXPECT_EQ(hits[0].gameObject, &dialog);

  // The parent changes two levels above the canvas's own object, yet its remembered answer has to
  // change too.
  holder.GetTransform().SetParent(nullptr);
  EXPECT_FALSE(inner.IsNested()) << "its line to the canvas above is cut";
}

TEST_F(RaycastTest, WorldCanvasesIgnorePointersUnlessAsked) {
  GameObject& bar = Create("health bar");
  Canvas& world = bar.AddComponent<Canvas>();
  world.renderMode = Canvas::RenderMode::WorldSpace;
  GameObject& fill = Ui("fill", bar.GetTransform(), {0.5f, 0.5f}, {}, {100.f, 20.f});
  // The canvas does have a graphic, so the answer below does not come from an empty canvas.
  Block(fill);
  EXPECT_FALSE(events->IsPointerOverUi(Vec2{960.f, 540.f}));
}

}  // namespace

namespace {

// Canvases leave the list in any order (health bars come and go): the rest
// stay listed once each, and the one joined last is still on top.
TEST_F(RaycastTest, CanvasesLeavingInAnyOrderKeepTheLastJoinedOnTop) {
  std::vector<Canvas*> layers;
  std::vector<GameObject*> panels;
  // The layers share one sorting order and overlap fully, so the order of joining decides which is
  // on top.
  for (int i = 0; i < 4; ++i) {
    GameObject& go = Create("layer " + std::to_string(i));
    layers.push_back(&go.AddComponent<Canvas>());
    panels.push_back(&Ui("panel", go.GetTransform(), {0.5f, 0.5f}, {}, {300.f, 300.f}));
    Block(*panels.back());
  }
  // Counting, instead of searching, also reveals a canvas that is listed twice. Both calls must
  // hand out the same list, or the two iterators would not belong together.
  const auto listed = [](const Canvas* c) {
    return std::count(Canvas::AllEnabled().begin(), Canvas::AllEnabled().end(), c);
  };
  layers[1]->SetEnabled(false);
  layers[0]->SetEnabled(false);
  // Five canvases less the two that left.
  EXPECT_EQ(Canvas::AllEnabled().size(), 3u) << "the fixture's canvas and two layers";
  EXPECT_EQ(listed(layers[0]) + listed(layers[1]), 0);
  EXPECT_EQ(listed(layers[2]), 1);
  EXPECT_EQ(listed(layers[3]), 1);
  EXPECT_EQ(TopAt({960.f, 540.f}), panels[3]);
  layers[2]->SetEnabled(false);  // moved by a removal before
  EXPECT_EQ(listed(layers[2]), 0);
  EXPECT_EQ(listed(layers[3]), 1);
  layers[3]->SetEnabled(false);
  // Just the fixture's canvas remains, and it has no graphics in this test.
  EXPECT_EQ(Canvas::AllEnabled().size(), 1u);
  EXPECT_EQ(TopAt({960.f, 540.f}), nullptr);
  layers[0]->SetEnabled(true);
  layers[2]->SetEnabled(true);
  EXPECT_EQ(listed(layers[0]) + listed(layers[2]), 2);
  EXPECT_EQ(TopAt({960.f, 540.f}), panels[2]) << "joined again last, so on top";
}

}  // namespace

/*
 * Loads a real battle map at three screen sizes and measures where the names on the cards land, in
 * screen pixels. The deck is filled before the scene loads, so the bar is laid out for nine cards,
 * and the layout is refreshed before rectangles are read. Each visible name is checked for its
 * margins, its distance from the picture, its drawn size and its full wording, whether it takes
 * one line or two. A separate test covers the rule that picks where a name is split.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UiCardName.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/core/SettingsLoader.h"
#include "game/deck/DeckComparer.h"
#include "tests/support/ContentSceneTest.h"

namespace {

using engine::Rect;

struct ScreenSize {
  int width;
  int height;
};
// GoogleTest finds this overload by argument-dependent lookup and prints a parameter as 844x390
// instead of as raw bytes.
void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

// The smallest size, in screen pixels, at which a name still counts as readable.
constexpr int kReadablePixels = 8;
// Of the card's width, kept clear at each side of a name and above it (the card's outline is 2.7 %).
constexpr float kSideMargin = 0.04f;
constexpr float kTopMargin = 0.03f;

class CardNameTest : public testing_support::ContentSceneTest, public testing::WithParamInterface<ScreenSize> {
 protected:
  CardNameTest() : ContentSceneTest(GetParam().width, GetParam().height) {
    // The longest names of the game in a nine-card deck: the bar shrinks its cards to the smallest.
    for (const char* key : {"Javelineer", "Hunter", "FlameWeaver", "BlastMage", "FireMage", "Swordsman", "Archer",
                            "Healer", "Brute"}) {
      // Cards are looked up by key and added in the order of the keys. A key without a card adds
      // nothing, which the deck size check at the start of the test catches.
      for (const game::UnitCardPtr& card : game::SettingsLoader::GetSettings().AllCards) {
        if (card && card->unitNameKey == key) game::DeckComparer::List().push_back(card);
      }
    }
  }
  static Rect ScreenRectOf(const engine::Component& component) {
    return engine::RectTransform::Require(component.GetGameObject()).ScreenRect();
  }
  // Two rectangles are apart when one ends before the other begins on either axis. Half a pixel of
  // overlap is forgiven for rounding: an edge at 100.4 against a neighbour starting at 100 still
  // counts as apart.
  static bool Apart(const Rect& a, const Rect& b) {
    return a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f || a.y + a.height <= b.y + 0.5f ||
           b.y + b.height <= a.y + 0.5f;
  }
};

TEST_P(CardNameTest, EveryCardsNameLiesInsideItsCardClearOfThePictureAndStaysReadable) {
  // Text is measured with the real font below, so the widths mean nothing without it.
  ASSERT_TRUE(engine::TextRenderer::Shared().FontAvailable());
  ASSERT_EQ(game::DeckComparer::List().size(), 9u);
  Load("Battle Map 1", 4);
  // Screen rectangles come from the canvas layout, which has to match this screen size before they
  // are read.
  for (engine::Canvas* canvas : engine::Canvas::AllEnabled()) canvas->UpdateLayoutForScreen();
  std::vector<std::string> shown;
  int onTwoLines = 0;
  for (game::UiCardName* name : All<game::UiCardName>()) {
    if (!name->GetGameObject().ActiveInHierarchy()) continue;
    const Rect card = ScreenRectOf(*name);
    const Rect picture = name->picture->ScreenRect();
    onTwoLines += name->OnTwoLines() ? 1 : 0;
    std::string whole;
    // A name uses either the single line or the upper and lower pair; the text objects not in use
    // are inactive and skipped.
    for (engine::Text* line : {name->line.Get(), name->upperLine.Get(), name->lowerLine.Get()}) {
      if (!line->GetGameObject().ActiveSelf()) continue;
      // Two lines are joined by a space, so "Mage" and "Hunter" compare as "Mage Hunter" and a
      // lost half would show.
      whole += (whole.empty() ? "" : " ") + line->GetText();
      SCOPED_TRACE(line->GetText());
      const engine::RectTransform& rect = engine::RectTransform::Require(line->GetGameObject());
      const Rect box = rect.ScreenRect();
      // The margins scale with the card: at a width of 100 px a name keeps 4 px clear at each side
      // and 3 px below the top edge. The top margin is taken from the width too, not from the
      // height.
      const float margin = kSideMargin * card.width;
      EXPECT_GE(box.x, card.x + margin);
      EXPECT_LE(box.x + box.width, card.x + card.width - margin);
      EXPECT_LE(box.y + box.height, card.y + card.height - kTopMargin * card.width) << "under the card's top edge";
      EXPECT_TRUE(Apart(box, picture)) << "over the picture";
      // The box's height on the screen divided by its local height gives the scale from layout
      // units to pixels, so the text is judged at the size it is really drawn.
      const int px = line->DrawnPixelSize(box.height / rect.LocalRect().height);
      EXPECT_GE(px, kReadablePixels);
      EXPECT_LE(engine::TextRenderer::Shared().Measure(line->GetText(), px, line->fontStyle).x, box.width)
          << "drawn past its box at " << px << " px";
    }
    shown.push_back(whole);
  }
  EXPECT_EQ(shown.size(), 10u) << "the nine cards and the mine card";
  // These are displayed names, not the keys that filled the deck, and a shortened name would fail
  // the exact comparison.
  for (const char* longName : {"Spearcaster", "Mage Hunter", "Flame Weaver", "Rune Bomber"}) {
    EXPECT_NE(std::find(shown.begin(), shown.end(), longName), shown.end()) << longName << " is shown whole";
  }
  EXPECT_GE(onTwoLines, 3) << "the longest names take two lines";
}

// The sizes run from wide to upright, and the generator names the cases by size, such as 405x720,
// using letters and digits as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Screens, CardNameTest,
                         testing::Values(ScreenSize{1280, 720}, ScreenSize{844, 390}, ScreenSize{405, 720}),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(CardNameSplit, ANameSplitsAtTheSpaceNearestItsMiddle) {
  // "Old Stone Giant" has 15 characters and spaces at 3 and 9; 9 is nearer the middle, so the
  // upper line becomes "Old Stone". A name without a space, the empty one included, gives npos and
  // stays on one line.
  const struct {
    const char* name;
    std::size_t at;
  } cases[] = {{"Mage Hunter", 4}, {"Flame Weaver", 5}, {"Old Stone Giant", 9}, {"Big Rune Bomber", 8},
               {"Spearcaster", std::string_view::npos}, {"", std::string_view::npos}};
  for (const auto& c : cases) EXPECT_EQ(game::UiCardName::SplitPoint(c.name), c.at) << c.name;
}

}  // namespace

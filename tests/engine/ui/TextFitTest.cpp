/*
 * Checks the pixel size that a shrinking label is drawn at by measuring the text at that size and
 * comparing it with the box width turned into pixels. Label adds a laid-out, 29-unit line with
 * shrinking on, and WidthAt measures through the shared renderer, so the first test requires a
 * font to be available before it compares anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::TextRenderer;

class TextFitTest : public ui_test::UiTest {
 protected:
  engine::Text& Label(const std::string& text, float width) {
    engine::GameObject& go = Ui("Label", Root(), {0.5f, 0.5f}, {}, {width, 34.f});
    auto& label = go.AddComponent<engine::Text>();
    label.SetText(text);
    label.fontSize = 29.f;
    label.shrinkToFit = true;
    Layout();
    return label;
  }
  static float WidthAt(const engine::Text& text, int px) {
    return TextRenderer::Shared().Measure(text.GetText(), px, text.fontStyle).x;
  }
};

// Glyphs round to whole pixels, so a line shrunk in proportion to its width
// at the full size comes out wider than its box at small scales.
TEST_F(TextFitTest, AShrunkLineIsTheLargestThatFitsItsBoxInTheDrawnPixels) {
  ASSERT_TRUE(TextRenderer::Shared().FontAvailable());
  for (const char* name : {"Spearcaster", "Mage Hunter", "Rune Bomber", "Flame Weaver", "Commander#4127"}) {
    engine::Text& text = Label(name, 146.f);
    for (const float scale : {0.333f, 0.367f, 0.387f, 0.5f, 0.653f}) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(scale) + " px per unit");
      const int px = text.DrawnPixelSize(scale);
      const float box = 146.f * scale;
      EXPECT_LE(WidthAt(text, px), box);
      // Being the largest fit matters only below the unshrunk size. At scale 0.5, 29 * 0.5 = 14.5
      // rounds to 15, so a line drawn at 15 was not shrunk and 16 may well fit too.
      if (px < static_cast<int>(std::lround(29.f * scale))) {
        EXPECT_GT(WidthAt(text, px + 1), box) << "not the largest";
      }
    }
  }
}

TEST_F(TextFitTest, AShortLineKeepsItsSizeAndALongOneStopsAtTheSmallestSize) {
  engine::Text& text = Label("Mender", 146.f);
  EXPECT_EQ(text.DrawnPixelSize(0.5f), 15) << "29 units at half a pixel each, rounded";
  text.SetText("A name far longer than any card could hold");
  // The floor is in units and scales like the font size: 20 * 0.5 = 10 pixels.
  text.minFontSize = 20.f;
  EXPECT_EQ(text.DrawnPixelSize(0.5f), 10) << "readable beats fitting";
  text.shrinkToFit = false;
  EXPECT_EQ(text.DrawnPixelSize(0.5f), 15);
}

}  // namespace

/*
 * Draws shapes, figures, effects, panels and text into memory without a window and measures the
 * pixels or the sprites that come back. Exact pictures are not compared; the tests check areas,
 * heights, where the ink lies and whether two results are the same sprite. Pixels are 32-bit
 * values with alpha in the top byte, so a shift by 24 gives the coverage used throughout. The art
 * cache and the text renderer are shared by the whole process, so what one test draws is still
 * there for the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/render/ArtCache.h"
#include "engine/render/EffectArt.h"
#include "engine/render/ShapeArt.h"
#include "engine/render/StickFigureArt.h"
#include "engine/render/TextRenderer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Adds up coverage in pixels: a full pixel counts 1 and a half-covered edge pixel about 0.5, so
// the sum approximates the area of a white shape.
float AlphaSum(const Bitmap& b) {
  float sum = 0.f;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) sum += static_cast<float>(b.Pixel(x, y) >> 24) / 255.f;
  }
  return sum;
}

TEST(VectorCanvas, ShapesCoverTheirArea) {
  struct Case {
    const char* name;
    std::function<void(VectorCanvas&)> draw;
    float area;
  };
  const float pi = 3.14159265f;
  // Expected areas in square pixels. The segment is a 60 by 10 bar plus two round caps of radius
  // 5, about 678.5. The ring's 6 px stroke lies evenly around radius 30, from 27 to 33. The
  // rounded rectangle is 3200 less the four corners, (4 - pi) * 100, about 3114.
  const Case cases[] = {
      {"disc",
       [](VectorCanvas& c) {
         c.Circle({50.f, 50.f}, 20.f, Color::White());
       },
       pi * 400.f},
      {"segment",
       [](VectorCanvas& c) {
         c.Line({20.f, 50.f}, {80.f, 50.f}, 10.f, Color::White());
       },
       60.f * 10.f + pi * 25.f},
      {"square",
       [](VectorCanvas& c) {
         const Vec2 sq[] = {{10.f, 10.f}, {60.f, 10.f}, {60.f, 60.f}, {10.f, 60.f}};
         c.Polygon(sq, Color::White());
       },
       2500.f},
      {"quarter pie",
       [](VectorCanvas& c) {
         c.Pie({50.f, 50.f}, 30.f, 0.f, 90.f, Color::White());
       },
       pi * 900.f / 4.f},
      {"ring",
       [](VectorCanvas& c) {
         c.Ring({50.f, 50.f}, 30.f, 6.f, Color::White());
       },
       pi * (33.f * 33.f - 27.f * 27.f)},
      {"rounded rect",
       [](VectorCanvas& c) {
         c.RoundedRect({10.f, 10.f}, {90.f, 50.f}, 10.f, Color::White());
       },
       80.f * 40.f - (4.f - pi) * 100.f},
  };
  for (const Case& k : cases) {
    Bitmap bitmap(100, 100);
    VectorCanvas canvas(bitmap);
    k.draw(canvas);
    // The fixed 2 px allow for edge rounding on small shapes, the 2% for larger ones; the disc of
    // about 1257 may be off by about 27.
    EXPECT_NEAR(AlphaSum(bitmap), k.area, k.area * 0.02f + 2.f) << k.name;
  }
}

TEST(VectorCanvas, ViewMapsUnitsWithYUp) {
  Bitmap bitmap(40, 40);
  VectorCanvas canvas(bitmap);
  canvas.SetView({20.f, 0.f}, 10.f);  // (0, 0) at the bottom centre, 10 px per unit
  // One unit is 10 px, so this covers columns 15 to 25 and the top ten rows. The pixel in row 35
  // lies about half a unit above the bottom, well below the rectangle.
  canvas.FillRect({-0.5f, 3.f}, {0.5f, 4.f}, Color::Red());
  EXPECT_EQ(bitmap.Pixel(20, 5) >> 24, 255u) << "3..4 units up is rows 0..10 from the top";
  EXPECT_EQ(bitmap.Pixel(20, 35) >> 24, 0u);
}

TEST(ArtCache, DrawsEachKeyOnce) {
  int draws = 0;
  ArtFormat format{8, 8, {0.5f, 0.5f}, 100.f, {}};
  auto draw = [&](VectorCanvas& c) {
    ++draws;
    c.Clear(Color::White());
  };
  const Sprite a = ArtCache::Shared().Get("test/once", format, draw);
  const Sprite b = ArtCache::Shared().Get("test/once", format, draw);
  const Sprite c = ArtCache::Shared().Get("test/other", format, draw);
  // The second call finds its key and draws nothing. The count holds only while no other test uses
  // these two keys, since the cache is shared.
  EXPECT_EQ(draws, 2);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_EQ(a.rect.width, 8);
  // 8 px at 100 px per unit.
  EXPECT_NEAR(a.WorldSize().x, 0.08f, 1e-6f);
}

TEST(StickFigureArt, FigureStandsOnItsPivotAndFacesPlusX) {
  StickFigureLook look;
  look.weapon = WeaponShape::Spear;
  look.headGear = HeadGear::Helmet;
  // Filled in by Render as a fraction of the image, with y measured up from the bottom edge while
  // pixel rows count down from the top. At a height of 80 and a y of 0.1 the pivot's row is 80 - 8
  // = 72.
  Vec2 pivot;
  const Bitmap image = StickFigureArt::Render(look, StickFigurePose{}, 64.f, pivot);
  ASSERT_FALSE(image.Empty());
  EXPECT_NEAR(image.Height(), 64.f * 1.2f, 64.f * 0.45f) << "about one unit tall plus gear";
  // The feet touch the pivot's row: some ink in the rows just above it.
  const int pivotRow = image.Height() - static_cast<int>(pivot.y * static_cast<float>(image.Height()));
  int ink = 0;
  // The bounds keep the scan inside the image: a pivot on the bottom edge gives a row equal to
  // Height(), one past the last.
  for (int y = std::max(0, pivotRow - 4); y < std::min(image.Height(), pivotRow + 1); ++y) {
    for (int x = 0; x < image.Width(); ++x) ink += (image.Pixel(x, y) >> 24) > 128 ? 1 : 0;
  }
  EXPECT_GT(ink, 0);
  // The spear points forward and up: more ink right of the pivot than left of it.
  float leftInk = 0.f, rightInk = 0.f;
  // The alpha sums stay in steps of 0 to 255, since only the comparison between the two sides
  // matters.
  const int pivotCol = static_cast<int>(pivot.x * static_cast<float>(image.Width()));
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x)
      (x < pivotCol ? leftInk : rightInk) += static_cast<float>(image.Pixel(x, y) >> 24);
  }
  EXPECT_GT(rightInk, leftInk);
}

// Height in figure units of the inked rows of a rendered figure.
float InkHeight(const StickFigureLook& look) {
  constexpr float kPpu = 100.f;
  Vec2 pivot;
  const Bitmap image = StickFigureArt::Render(look, StickFigurePose{}, kPpu, pivot);
  // Starting with top below bottom marks "no ink yet"; an image without ink keeps it that way and
  // gives 0.
  int top = image.Height(), bottom = -1;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if ((image.Pixel(x, y) >> 24) > 128) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  // Both rows are inclusive, hence the + 1: ink from row 10 to row 122 is 113 rows, or 1.13 units.
  return bottom < top ? 0.f : static_cast<float>(bottom - top + 1) / kPpu;
}

TEST(StickFigureArt, LooksDifferInTheirKeysAndPictures) {
  StickFigureLook archer, mage, heavy;
  archer.weapon = WeaponShape::Bow;
  mage.weapon = WeaponShape::Staff;
  mage.headGear = HeadGear::WizardHat;
  heavy.weapon = WeaponShape::Hammer;
  heavy.bodyScale = 1.4f;
  std::set<std::string> keys{archer.Key(), mage.Key(), heavy.Key()};
  EXPECT_EQ(keys.size(), 3u);
  StickFigureLook redArcher = archer;
  redArcher.body = Color::Red();
  EXPECT_NE(redArcher.Key(), archer.Key()) << "the side's colour is part of the look";
  StickFigureLook plain, scaled;
  scaled.bodyScale = 1.4f;
  // Head top at 0.92 + 0.11 + outline, feet reach below 0 by half a limb and the outline.
  EXPECT_NEAR(InkHeight(plain), 1.13f, 0.04f);
  EXPECT_NEAR(InkHeight(scaled) / InkHeight(plain), 1.4f, 0.05f) << "body scale makes a bigger figure";
  const Sprite sprite = StickFigureArt::Get("test/archer", archer, {});
  // The slack of 0.02 units is two pixel rows at the 100 px per unit used by InkHeight.
  EXPECT_GE(sprite.WorldSize().y, InkHeight(archer) - 0.02f) << "the sprite holds the whole figure";
}

TEST(EffectArt, EveryShapeHasDistinctNonEmptyFrames) {
  const EffectShape shapes[] = {EffectShape::Arrow,     EffectShape::Shell,    EffectShape::Fireball,
                                EffectShape::BlastRing, EffectShape::FireWave, EffectShape::HealSparkle,
                                EffectShape::DeathPuff, EffectShape::SpawnRing};
  for (EffectShape shape : shapes) {
    const int frames = EffectArt::FrameCount(shape);
    ASSERT_GE(frames, 1);
    const Sprite first = EffectArt::Get(shape, 0);
    EXPECT_TRUE(first.Valid()) << EffectArt::Name(shape);
    // With a single frame the last frame is the first one, so there would be nothing to tell
    // apart.
    if (frames > 1) {
      EXPECT_FALSE(first == EffectArt::Get(shape, frames - 1)) << EffectArt::Name(shape);
    }
    EXPECT_TRUE(EffectArt::Get(shape, frames) == first) << "frames wrap around";
    EXPECT_FALSE(EffectArt::Get(shape, 0, Color::Blue()) == first) << "a recoloured effect is its own picture";
  }
  EXPECT_EQ(EffectArt::FrameAt(EffectShape::BlastRing, 0.f, 1.f), 0);
  // At the very end the last frame stays; wrapping as Get does would jump back to frame 0.
  EXPECT_EQ(EffectArt::FrameAt(EffectShape::BlastRing, 1.f, 1.f), EffectArt::FrameCount(EffectShape::BlastRing) - 1);
}

// A battle draws the effects before it starts; none is left to draw on first show.
TEST(EffectArt, PrepareAllLeavesNoFrameToDrawLater) {
  EffectArt::PrepareAll();
  const std::size_t prepared = ArtCache::Shared().Count();
  EXPECT_GT(prepared, 0u);
  for (EffectShape shape : {EffectShape::Fireball, EffectShape::FireWave, EffectShape::DeathPuff}) {
    for (int frame = 0; frame < EffectArt::FrameCount(shape); ++frame)
      EXPECT_TRUE(EffectArt::Get(shape, frame).Valid());
  }
  // A frame that had not been prepared would have added an entry to the cache when it was fetched
  // above.
  EXPECT_EQ(ArtCache::Shared().Count(), prepared);
}

TEST(ShapeArt, PanelsCarryNineSliceBorders) {
  const Sprite panel = ShapeArt::RoundedPanel(12, Color::White(), Color::Black(), 3);
  EXPECT_TRUE(panel.border.Any());
  // The corner radius of 12 plus the 3 px outline: a narrower border would let the curve be
  // stretched.
  EXPECT_GE(panel.border.left, 15);
  // Something must remain between the two borders for nine-slice scaling to stretch.
  EXPECT_GT(panel.rect.width, panel.border.left + panel.border.right);
}

TEST(TextRenderer, RendersCachedTextWithoutAWindow) {
  TextRenderer& text = TextRenderer::Shared();
  ASSERT_TRUE(text.FontAvailable()) << "DejaVu fonts come from fonts-dejavu-core";
  const Sprite a = text.Render("Stick Crowns", 24);
  const Sprite b = text.Render("Stick Crowns", 24);
  const Sprite bold = text.Render("Stick Crowns", 24, FontStyle::Bold);
  const Sprite big = text.Render("Stick Crowns", 48);
  ASSERT_TRUE(a.Valid());
  EXPECT_TRUE(a.texture == b.texture) << "the same text is drawn once";
  EXPECT_FALSE(a.texture == bold.texture);
  // Twice the size should give about twice the height; the tolerance leaves room for font metrics
  // rounded to whole pixels.
  EXPECT_NEAR(static_cast<float>(big.rect.height) / static_cast<float>(a.rect.height), 2.f, 0.25f);
  EXPECT_EQ(text.Measure("Stick Crowns", 24).x, static_cast<float>(a.rect.width));
  const Sprite wrapped = text.Render("one two three four five six", 24, FontStyle::Regular, 80);
  EXPECT_LE(wrapped.rect.width, 80);
  // More than two line heights means that the text was broken into several lines, not just cut at
  // 80 px.
  EXPECT_GT(wrapped.rect.height, a.rect.height * 2);
  EXPECT_FALSE(text.Render("", 24).Valid());
}

TEST(Bitmap, PngRoundTrip) {
  testing_support::TempDir dir;
  // The half-transparent colour must come back exactly. Multiplying by alpha in 8 bits and
  // dividing again would fail here: 0x11 is 17, becomes 9 at alpha 0x80, and returns as 18.
  Bitmap image(7, 5, 0x80112233u);
  image.SetPixel(3, 2, 0xffabcdefu);
  ASSERT_TRUE(image.SavePng(dir.Path() / "x.png"));
  const auto loaded = Bitmap::LoadPng(dir.Path() / "x.png");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->Width(), 7);
  EXPECT_EQ(loaded->Pixel(3, 2), 0xffabcdefu);
  EXPECT_EQ(loaded->Pixel(0, 0), 0x80112233u);
  // Capturing starts after the successful load, so the one error belongs to the missing file.
  testing_support::LogCapture log;
  EXPECT_FALSE(Bitmap::LoadPng(dir.Path() / "missing.png").has_value());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace

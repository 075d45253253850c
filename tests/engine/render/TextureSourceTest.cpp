/*
 * Checks which rectangle a texture source reports as changed since a given version, and which
 * pixels a stroked polyline inks. The first tests write small bitmaps to a page, hold on to
 * version numbers along the way and ask what was written after them. The last one compares the
 * alpha of each pixel with its distance from the line.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Bitmap.h"
#include "engine/render/TextureSource.h"
#include "engine/render/VectorCanvas.h"

using namespace engine;

namespace {

// What a renderer holding `version` must send again: the union of the writes since.
TEST(TextureSource, ChangedSinceCoversEveryWriteAfterTheVersionAndClipsToThePicture) {
  TextureSource page(Bitmap(64, 64));
  const std::uint32_t start = page.Version();
  IntRect changed;
  ASSERT_TRUE(page.ChangedSince(start, changed));
  EXPECT_TRUE(changed.Empty()) << "nothing written yet";

  page.Write(Bitmap(8, 8, 0xffffffffu), 10, 20);
  const std::uint32_t afterFirst = page.Version();
  ASSERT_TRUE(page.ChangedSince(start, changed));
  EXPECT_EQ(changed, (IntRect{10, 20, 8, 8}));

  page.Write(Bitmap(4, 6, 0xffffffffu), 40, 2);
  ASSERT_TRUE(page.ChangedSince(start, changed));
  // The writes span x 10 to 18 and 40 to 44, y 20 to 28 and 2 to 8, so the joint rectangle starts
  // at 10,2 and measures 34 by 26.
  EXPECT_EQ(changed, (IntRect{10, 2, 34, 26})) << "both writes, as one rectangle";
  ASSERT_TRUE(page.ChangedSince(afterFirst, changed));
  EXPECT_EQ(changed, (IntRect{40, 2, 4, 6})) << "only what came after the version held";

  page.Write(Bitmap(10, 10, 0xffffffffu), 60, -5);  // partly outside
  // Each write raises the version by one, so Version() - 1 asks for the last write alone. Of its
  // 10 by 10 texels, only columns 60 to 63 and rows 0 to 4 lie on the page.
  ASSERT_TRUE(page.ChangedSince(page.Version() - 1, changed));
  EXPECT_EQ(changed, (IntRect{60, 0, 4, 5}));
  EXPECT_EQ(page.Pixels().Pixel(63, 4), 0xffffffffu);
}

TEST(TextureSource, ChangedSinceAsksForTheWholePictureWhenTheWritesAreNoLongerKnown) {
  TextureSource page(Bitmap(32, 32));
  const std::uint32_t start = page.Version();
  for (int i = 0; i < 200; ++i) page.Write(Bitmap(1, 1, 0xff000000u), i % 32, i / 32);
  IntRect changed;
  EXPECT_FALSE(page.ChangedSince(start, changed)) << "too many writes ago: upload it all";
  EXPECT_FALSE(page.ChangedSince(page.Version() + 1, changed)) << "a version the source never had";
  EXPECT_TRUE(page.ChangedSince(page.Version() - 1, changed));
  // The last write, i = 199, went to column 7 of row 6.
  EXPECT_EQ(changed, (IntRect{199 % 32, 199 / 32, 1, 1}));
}

// Distance from p to segment ab.
float Distance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  // Clamping t to 0..1 makes points beyond an end measure to that end. The segment must have some
  // length, since its square is the divisor.
  const float t = std::fmax(0.f, std::fmin(1.f, Vec2::Dot(p - a, ab) / ab.SqrLength()));
  return (p - (a + ab * t)).Length();
}

// The stroke scans only the strip of each row it can touch: every pixel well
// inside the stroke is still inked, and every pixel well outside left clear.
TEST(VectorCanvas, SlantedPolylinesInkExactlyTheirStroke) {
  Bitmap image(120, 90);
  VectorCanvas canvas(image);
  const Vec2 points[3] = {{4.f, 6.f}, {110.f, 80.f}, {20.f, 84.f}};
  const float width = 5.f;
  canvas.Polyline(points, width, Color{0.f, 0.f, 0.f, 1.f});
  int inside = 0, outside = 0;
  for (int row = 0; row < image.Height(); ++row) {
    for (int x = 0; x < image.Width(); ++x) {
      // Bitmap rows count down from the top while canvas y runs up: row 0 of 90 has its centre at
      // y 89.5.
      const Vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(image.Height() - 1 - row) + 0.5f};
      const float d = std::fmin(Distance(centre, points[0], points[1]), Distance(centre, points[1], points[2]));
      const std::uint32_t alpha = image.Pixel(x, row) >> 24;
      // With a half width of 2.5, pixels nearer than 1.9 must be opaque and those beyond 3.1
      // clear. The band between may be partly covered, so it is not checked.
      if (d < width * 0.5f - 0.6f) {
        ++inside;
        EXPECT_EQ(alpha, 255u) << "pixel " << x << "," << row << " lies inside the stroke";
      } else if (d > width * 0.5f + 0.6f) {
        ++outside;
        EXPECT_EQ(alpha, 0u) << "pixel " << x << "," << row << " lies outside the stroke";
      }
    }
  }
  // Shows that both branches were really exercised and the loop did not pass by testing nothing.
  EXPECT_GT(inside, 500);
  EXPECT_GT(outside, 5000);
}

}  // namespace

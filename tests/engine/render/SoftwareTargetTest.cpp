/*
 * Compares the software target's picture drawing with a slow reference that works out each pixel
 * on its own. A repeatable page of clear, half-transparent and opaque texels is drawn both ways
 * for a table of placements that scale, mirror, clip and fade it, and the pixels that differ are
 * counted. A second test changes a page between draws and checks that the same target shows the
 * new texels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/SoftwareTarget.h"
#include "engine/render/TextureSource.h"

using namespace engine;

namespace {

constexpr std::uint32_t kBackdrop = 0xff305070u;
constexpr IntRect kPicture{8, 4, 40, 24};  // where the picture sits on its page

// A page whose picture mixes long clear runs, half-transparent and opaque
// texels; the page around the picture is opaque, so reading past it shows.
std::shared_ptr<TextureSource> MakePage() {
  Bitmap page(64, 32, 0xffffffffu);
  // The fixed seed gives the same page on each run. The state wraps as unsigned arithmetic allows,
  // and next() drops the lowest eight bits, which vary least in a generator of this kind.
  std::uint32_t state = 12345u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  for (int y = 0; y < kPicture.height; ++y) {
    for (int x = 0; x < kPicture.width; ++x) {
      const std::uint32_t roll = next() % 10u;
      // Rolls 0 to 5 give a clear texel, 6 and 7 a half-transparent one, 8 and 9 an opaque one:
      // roughly 60, 20 and 20 percent.
      const std::uint32_t alpha = roll < 6u ? 0u : (roll < 8u ? 0x80u : 0xffu);
      page.SetPixel(kPicture.x + x, kPicture.y + y, (alpha << 24) | (next() & 0x00ffffffu));
    }
  }
  return std::make_shared<TextureSource>(std::move(page));
}

// Weighs source against destination by a out of 255, with a source that is not premultiplied.
// Adding 127 rounds to the nearest value: 255 over 48 at a = 128 is 38736 / 255 = 151.9, which
// becomes 152.
std::uint32_t BlendReference(std::uint32_t src, std::uint32_t dst, std::uint32_t a) {
  std::uint32_t out = 0xff000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t s = (src >> shift) & 0xffu, d = (dst >> shift) & 0xffu;
    out |= ((s * a + d * (255u - a) + 127u) / 255u) << shift;
  }
  return out;
}

// Every covered pixel sampled on its own, nearest texel at the pixel centre.
Bitmap DrawReference(const Bitmap& page, const Rect& target, SpriteFlip flip, Color tint, int width, int height) {
  Bitmap frame(width, height, kBackdrop);
  // Each edge is rounded on its own and then clipped to the frame. A target at x 3.3 with width
  // 17.7 ends at 21, so it covers columns 3 to 20; the size is not rounded separately.
  const int x0 = std::max(0, static_cast<int>(std::lround(target.x)));
  const int y0 = std::max(0, static_cast<int>(std::lround(target.y)));
  const int x1 = std::min(width, static_cast<int>(std::lround(target.x + target.width)));
  const int y1 = std::min(height, static_cast<int>(std::lround(target.y + target.height)));
  const double sx = kPicture.width / static_cast<double>(target.width);
  const double sy = kPicture.height / static_cast<double>(target.height);
  const auto stepX = static_cast<std::int64_t>(sx * 65536.0);
  // Columns advance in 16.16 fixed point from the centre of the first pixel. Rounding puts x0 no
  // more than half a pixel left of target.x, so this start is not negative and col needs only an
  // upper limit. With x 3.3 and width 17.7, (3.5 - 3.3) * 2.26 = 0.45 picks column 0.
  const auto firstX = static_cast<std::int64_t>((x0 + 0.5 - target.x) * sx * 65536.0);
  const auto alphaMod = static_cast<std::uint32_t>(tint.a * 255.f + 0.5f);
  for (int y = y0; y < y1; ++y) {
    int row = std::clamp(static_cast<int>((y + 0.5 - target.y) * sy), 0, kPicture.height - 1);
    // The flip is read as two bits: 2 turns the rows upside down and 1 mirrors the columns.
    // Flipping after the clamp keeps the index inside the picture.
    if (static_cast<int>(flip) & 2) row = kPicture.height - 1 - row;
    for (int x = x0; x < x1; ++x) {
      int col = std::min(static_cast<int>((firstX + (x - x0) * stepX) >> 16), kPicture.width - 1);
      if (static_cast<int>(flip) & 1) col = kPicture.width - 1 - col;
      const std::uint32_t s = page.Pixel(kPicture.x + col, kPicture.y + row);
      std::uint32_t a = s >> 24;
      if (a == 0u) continue;
      // Scales the texel's alpha by the tint with rounding. A tint of 0.5 gives alphaMod 128, so
      // an opaque texel ends at 128 and has to be blended, while at full tint it stays 255 and is
      // stored directly.
      a = (a * alphaMod + 127u) / 255u;
      frame.SetPixel(x, y, a == 255u ? s : BlendReference(s, frame.Pixel(x, y), a));
    }
  }
  return frame;
}

// A pixel counts once however many of its channels differ, hence the break. Alpha is ignored, and
// b must be at least as large as a.
int Differences(const Bitmap& a, const Bitmap& b, int tolerance) {
  int count = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      for (int shift = 0; shift <= 16; shift += 8) {
        const int pa = static_cast<int>((a.Pixel(x, y) >> shift) & 0xffu);
        const int pb = static_cast<int>((b.Pixel(x, y) >> shift) & 0xffu);
        if (std::abs(pa - pb) > tolerance) {
          ++count;
          break;
        }
      }
    }
  }
  return count;
}

struct BlitCase {
  const char* name;
  Rect target;
  SpriteFlip flip;
  float alpha;
};

// The blitter jumps over clear runs; whatever it skips, it must write exactly
// the pixels that sampling each one would.
TEST(SoftwareTargetTest, PictureSkippingClearTexelsMatchesSamplingEveryPixel) {
  const BlitCase cases[] = {
      {"same size", {10.f, 6.f, 40.f, 24.f}, SpriteFlip::None, 1.f},
      {"shrunk, fractional corner", {3.3f, 2.6f, 17.7f, 11.2f}, SpriteFlip::None, 1.f},
      {"shrunk, mirrored", {3.3f, 2.6f, 17.7f, 11.2f}, SpriteFlip::Horizontal, 1.f},
      {"enlarged", {-5.4f, -3.1f, 97.3f, 61.9f}, SpriteFlip::None, 1.f},
      {"enlarged, mirrored, upside down", {-5.4f, -3.1f, 97.3f, 61.9f}, SpriteFlip::Both, 1.f},
      {"cut at the right edge, mirrored", {60.6f, 20.2f, 33.f, 19.f}, SpriteFlip::Horizontal, 1.f},
      {"cut at the left edge", {-20.5f, 10.f, 47.f, 29.f}, SpriteFlip::None, 1.f},
      {"half faded, mirrored", {12.f, 9.f, 51.f, 30.f}, SpriteFlip::Horizontal, 0.5f},
      {"a few pixels", {30.f, 20.f, 3.4f, 2.2f}, SpriteFlip::Horizontal, 1.f},
  };
  const auto page = MakePage();
  for (const BlitCase& c : cases) {
    SCOPED_TRACE(c.name);
    SoftwareTarget target(80, 48);
    ASSERT_TRUE(target.Valid());
    target.BeginFrame(Bitmap::Unpack(kBackdrop));
    const Color tint{1.f, 1.f, 1.f, c.alpha};
    target.DrawTexture(page, kPicture, c.target, tint, c.flip);
    Bitmap drawn;
    ASSERT_TRUE(target.ReadPixels(drawn));
    const Bitmap expected = DrawReference(page->Pixels(), c.target, c.flip, tint, 80, 48);
    // One step per channel is allowed, for blending that rounds differently from the reference.
    EXPECT_EQ(Differences(drawn, expected, 1), 0);
    // Without this, a case in which neither side draws anything would pass.
    EXPECT_GT(Differences(drawn, Bitmap(80, 48, kBackdrop), 0), 0) << "the picture was drawn";
  }
}

TEST(SoftwareTargetTest, TexelsWrittenAfterADrawShowOnTheNextDraw) {
  auto page = std::make_shared<TextureSource>(Bitmap(16, 16, 0u));
  SoftwareTarget target(16, 16);
  const auto draw = [&] {
    target.BeginFrame(Bitmap::Unpack(kBackdrop));
    target.DrawTexture(page, {0, 0, 16, 16}, {0.f, 0.f, 16.f, 16.f}, Color{1.f, 1.f, 1.f, 1.f}, SpriteFlip::None);
    Bitmap frame;
    EXPECT_TRUE(target.ReadPixels(frame));
    return frame;
  };
  // Drawing before the first write matters: whatever the target keeps about the page's clear
  // texels from this draw must not hide the texels written later.
  EXPECT_EQ(draw().Pixel(9, 5), kBackdrop);
  page->Write(Bitmap(2, 2, 0xffff0000u), 9, 5);
  const Bitmap after = draw();
  EXPECT_EQ(after.Pixel(9, 5), 0xffff0000u);
  EXPECT_EQ(after.Pixel(10, 6), 0xffff0000u);
  EXPECT_EQ(after.Pixel(8, 5), kBackdrop);
  // Cleared again, the runs join up across the spot.
  page->Write(Bitmap(1, 2, 0u), 9, 5);
  page->Write(Bitmap(1, 1, 0xff00ff00u), 14, 5);
  // Row 5 is now clear up to column 9, red at 10, clear from 11 to 13, green at 14 and clear at
  // 15, so a run that is too long would swallow a coloured texel.
  const Bitmap cleared = draw();
  EXPECT_EQ(cleared.Pixel(9, 5), kBackdrop);
  EXPECT_EQ(cleared.Pixel(10, 5), 0xffff0000u);
  EXPECT_EQ(cleared.Pixel(14, 5), 0xff00ff00u);
}

}  // namespace

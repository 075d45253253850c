#include <SDL.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/CoverageGrid.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureSource.h"

using namespace engine;

namespace {

// The batching a GPU renderer does, run on SDL's software renderer so its
// pixels can be read: the renderer is told it draws on a GPU.
class BatchedFrame {
 public:
  BatchedFrame(int width, int height)
      : m_surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface) {
    if (m_surface) m_renderer = std::make_unique<SdlRenderer>(SDL_CreateSoftwareRenderer(m_surface.get()), false);
  }
  bool Valid() const { return m_renderer && m_renderer->Native(); }
  SdlRenderer& Renderer() { return *m_renderer; }

 private:
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> m_surface;
  std::unique_ptr<SdlRenderer> m_renderer;  // after the surface: gone before it
};

std::shared_ptr<TextureSource> Solid(int size, std::uint32_t argb) {
  return std::make_shared<TextureSource>(Bitmap(size, size, argb));
}

struct Draw {
  int texture;  // index into the textures; -1 for a plain rectangle
  Rect target;
  Color tint;
};

// Draws `draws` in a fresh frame; `inOrder` sends each at once (a clip change
// flushes), the reference a reordering must match pixel for pixel.
Bitmap Frame(BatchedFrame& frame, const std::vector<std::shared_ptr<TextureSource>>& textures,
             const std::vector<Draw>& draws, bool inOrder, int& drawCalls) {
  SdlRenderer& r = frame.Renderer();
  r.BeginFrame(Color{0.1f, 0.1f, 0.1f, 1.f});
  for (const Draw& d : draws) {
    if (d.texture < 0) {
      r.FillRect(d.target, d.tint);
    } else {
      const auto& texture = textures[static_cast<std::size_t>(d.texture)];
      r.DrawTexture(texture, {0, 0, texture->Width(), texture->Height()}, d.target, d.tint, SpriteFlip::None);
    }
    if (inOrder) r.SetClip(nullptr);
  }
  Bitmap pixels;
  EXPECT_TRUE(r.ReadPixels(pixels));
  r.EndFrame();
  drawCalls = r.LastFrameDrawCalls();
  return pixels;
}

TEST(DrawBatching, DrawsThatShareNoPixelJoinEarlierBatchesAndThePictureStaysTheSame) {
  BatchedFrame frame(320, 180);
  ASSERT_TRUE(frame.Valid());
  std::vector<std::shared_ptr<TextureSource>> textures = {Solid(8, 0xffff4040u), Solid(8, 0xff40ff40u),
                                                          Solid(8, 0xc04040ffu)};
  for (std::uint32_t i = 0; i < 21; ++i) textures.push_back(Solid(4, 0x80000000u | (i * 0x0b0907u)));
  const Color half{1.f, 1.f, 1.f, 0.5f};
  struct Case {
    const char* what;
    std::vector<Draw> draws;
    int batchedCalls;
  };
  std::vector<Draw> row;  // a crowd's bars: picture, label, picture, label... side by side
  for (int i = 0; i < 12; ++i) {
    const float x = 4.f + 26.f * static_cast<float>(i);
    row.push_back({0, {x, 20.f, 20.f, 8.f}, Color::White()});
    row.push_back({1, {x + 4.f, 22.f, 8.f, 6.f}, half});
    row.push_back({-1, {x, 40.f, 20.f, 4.f}, Color{0.9f, 0.9f, 0.2f, 0.8f}});
  }
  std::vector<Draw> pile;  // more textures at once than batches stay open, each over the last, then a second round
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 21; ++i) {
      const float at = 6.f * static_cast<float>(i) + 3.f * static_cast<float>(round);
      pile.push_back({3 + i, {at, at, 40.f, 30.f}, Color::White()});
    }
  }
  const std::vector<Case> cases = {
      {"a pile of more textures than stay open", pile, 42},
      {"side by side", row, 3},
      {"stacked: each covers the one before",
       {{0, {10.f, 10.f, 100.f, 100.f}, half},
        {1, {40.f, 40.f, 100.f, 100.f}, half},
        {0, {70.f, 70.f, 100.f, 100.f}, half},
        {2, {60.f, 20.f, 40.f, 120.f}, Color::White()},
        {1, {0.f, 90.f, 200.f, 20.f}, half}},
       5},
      {"far apart, then one over both",
       {{0, {10.f, 10.f, 30.f, 30.f}, Color::White()},
        {1, {200.f, 100.f, 30.f, 30.f}, Color::White()},
        {0, {250.f, 10.f, 30.f, 30.f}, Color::White()},
        {2, {0.f, 0.f, 320.f, 180.f}, half},
        {0, {100.f, 100.f, 30.f, 30.f}, Color::White()}},
       4},
  };
  for (const Case& c : cases) {
    int inOrderCalls = 0, batchedCalls = 0;
    const Bitmap expected = Frame(frame, textures, c.draws, true, inOrderCalls);
    const Bitmap batched = Frame(frame, textures, c.draws, false, batchedCalls);
    ASSERT_EQ(expected.Width(), batched.Width()) << c.what;
    int differing = 0;
    for (int y = 0; y < expected.Height(); ++y) {
      for (int x = 0; x < expected.Width(); ++x) differing += expected.Pixel(x, y) != batched.Pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << c.what << ": the pixels drawn in order";
    EXPECT_EQ(inOrderCalls, static_cast<int>(c.draws.size())) << c.what;
    EXPECT_EQ(batchedCalls, c.batchedCalls) << c.what;
  }
}

TEST(DrawBatching, CoverageCellsNeverMissAnOverlap) {
  const float w = 1280.f, h = 720.f;
  struct Pair {
    Rect a, b;
    bool touch;
  };
  const Pair pairs[] = {
      {{100.f, 100.f, 50.f, 20.f}, {140.f, 110.f, 50.f, 20.f}, true},
      {{100.f, 100.f, 50.f, 20.f}, {150.f, 100.f, 50.f, 20.f}, true},  // edge to edge: the margin counts
      {{0.f, 0.f, 10.f, 10.f}, {600.f, 300.f, 10.f, 10.f}, false},
      {{-500.f, -500.f, 10.f, 10.f}, {0.f, 0.f, 2.f, 2.f}, true},  // off the target: the nearest cells
      {{2000.f, 300.f, 10.f, 10.f}, {1270.f, 300.f, 10.f, 10.f}, true},
      {{0.f, 0.f, 1280.f, 720.f}, {640.f, 360.f, 1.f, 1.f}, true},
      {{100.f, 100.f, 0.f, 0.f}, {100.f, 100.f, 0.f, 0.f}, true},
  };
  for (const Pair& p : pairs) {
    CoverageGrid grid;
    grid.Mark(CoverageGrid::CellsOf(p.a, w, h));
    EXPECT_EQ(grid.Touches(CoverageGrid::CellsOf(p.b, w, h)), p.touch) << p.b.x << "," << p.b.y;
    grid.Clear();
    EXPECT_FALSE(grid.Touches(CoverageGrid::CellsOf(p.b, w, h))) << "cleared";
  }
  CoverageGrid grid;
  grid.Mark(CoverageGrid::CellsOf({10.f, 10.f, 5.f, 5.f}, w, h));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(grid.Touches(CoverageGrid::CellsOf({nan, 600.f, 5.f, 5.f}, w, h))) << "no telling: everywhere";
  // Every pair of boxes on a lattice that overlaps (or meets) is seen to touch.
  for (float ax = -20.f; ax < 1300.f; ax += 37.f) {
    for (float bx = -20.f; bx < 1300.f; bx += 41.f) {
      const Rect a{ax, 200.f, 30.f, 13.f}, b{bx, 205.f, 25.f, 9.f};
      if (!(a.x <= b.x + b.width && b.x <= a.x + a.width)) continue;
      CoverageGrid g;
      g.Mark(CoverageGrid::CellsOf(a, w, h));
      EXPECT_TRUE(g.Touches(CoverageGrid::CellsOf(b, w, h))) << ax << " " << bx;
    }
  }
}

}  // namespace

/*
 * Draws the frames of small effect pictures from vector shapes and keeps them in the shared
 * ArtCache. A table gives each shape its name, frame count, size and default colour; Generate
 * wraps the frame number, forms a key from name, colour and frame, and on a miss runs the matching
 * draw function. Fireball and fire wave vary with the frame index, while the other animated shapes
 * use t, which runs from 0 on the first frame to 1 on the last.
 */
#include "engine/render/EffectArt.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/ArtCache.h"
#include "engine/render/StickFigureArt.h"

namespace engine {
namespace {

constexpr Color kOutline{0.07f, 0.07f, 0.09f, 1.f};

struct EffectInfo {
  const char* name;
  int frames;
  int width;
  int height;
  // Sets the size in the world: the blast is 160 pixels at 64 per unit, so 2.5 units wide.
  float pixelsPerUnit;
  Color color;
};

// The enum value is the row index, so the rows must keep the order of EffectShape.
const EffectInfo& Info(EffectShape shape) {
  static const EffectInfo kInfo[] = {
      {"arrow", 1, 72, 20, 96.f, {0.55f, 0.36f, 0.18f, 1.f}},   {"shell", 1, 36, 36, 96.f, {0.25f, 0.25f, 0.28f, 1.f}},
      {"fireball", 6, 96, 56, 96.f, {1.f, 0.45f, 0.1f, 1.f}},   {"blast", 8, 160, 160, 64.f, {1.f, 0.6f, 0.15f, 1.f}},
      {"firewave", 6, 192, 96, 64.f, {1.f, 0.35f, 0.05f, 1.f}}, {"heal", 8, 96, 128, 96.f, {0.3f, 1.f, 0.45f, 1.f}},
      {"puff", 8, 112, 96, 96.f, {0.75f, 0.75f, 0.75f, 1.f}},   {"spawn", 8, 160, 96, 64.f, {0.35f, 0.85f, 1.f, 1.f}},
  };
  return kInfo[static_cast<int>(shape)];
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A cheap repeatable wobble for flames: no random state involved.
float Wobble(int i, int frame) { return std::sin(static_cast<float>(i) * 2.399f + static_cast<float>(frame) * 1.7f); }

// Drawn pointing along +x in pixel units. The shaft goes first so that the head and the feathers
// cover its ends.
void DrawArrow(VectorCanvas& c, const EffectInfo& info, Color main) {
  const float w = static_cast<float>(info.width), h = static_cast<float>(info.height);
  const float y = h * 0.5f;
  const Vec2 shaft[] = {{8.f, y}, {w - 14.f, y}};
  StickFigureArt::DrawLimb(c, shaft, 3.5f, main, kOutline, 1.5f);
  const Vec2 head[] = {{w - 18.f, y + 6.f}, {w - 2.f, y}, {w - 18.f, y - 6.f}};
  StickFigureArt::DrawShape(c, head, Color{0.8f, 0.82f, 0.86f, 1.f}, kOutline, 1.5f);
  const Color feather{0.95f, 0.95f, 0.92f, 1.f};
  const Vec2 f1[] = {{2.f, y + 7.f}, {14.f, y + 1.f}, {20.f, y + 1.f}, {10.f, y + 7.f}};
  const Vec2 f2[] = {{2.f, y - 7.f}, {14.f, y - 1.f}, {20.f, y - 1.f}, {10.f, y - 7.f}};
  StickFigureArt::DrawShape(c, f1, feather, kOutline, 1.2f);
  StickFigureArt::DrawShape(c, f2, feather, kOutline, 1.2f);
}

void DrawShell(VectorCanvas& c, const EffectInfo& info, Color main) {
  // Taken from the width alone, which relies on the table giving this shape a square picture.
  const float r = static_cast<float>(info.width) * 0.5f;
  StickFigureArt::DrawDisc(c, {r, r}, r - 3.f, main, kOutline, 2.f);
  c.Circle({r - r * 0.3f, r + r * 0.3f}, r * 0.25f, Color{1.f, 1.f, 1.f, 0.45f});
}

void DrawFireball(VectorCanvas& c, const EffectInfo& info, Color main, int frame) {
  const float w = static_cast<float>(info.width), h = static_cast<float>(info.height);
  // Half a height in from the right edge, which leaves the glow just enough room: x = 68 in a
  // picture of 96 by 56.
  const Vec2 core{w - h * 0.5f, h * 0.5f};
  const float r = h * 0.3f;
  c.Glow(core, h * 0.5f, main.WithAlpha(0.8f));
  for (int i = 0; i < 5; ++i) {  // tail of fading blobs streaming back along -x
    // Runs from 1/6 to 5/6, so the first blob sits a little behind the core and the last has not
    // faded out. For i = 4 the blob is at x = 16 with a radius of 6.3.
    const float t = static_cast<float>(i + 1) / 6.f;
    const Vec2 at{core.x - t * (w - h * 0.6f), core.y + Wobble(i, frame) * h * 0.08f};
    c.Circle(at, r * (1.f - t * 0.75f), Mix(main, Color{1.f, 0.9f, 0.3f, 0.f}, t).WithAlpha(0.85f * (1.f - t)));
  }
  // The three discs go from large to small over the tail, each shifted further to the front, so
  // the hottest spot leads.
  c.Circle(core, r, main);
  c.Circle(core + Vec2{r * 0.15f, 0.f}, r * 0.6f, Color{1.f, 0.85f, 0.35f, 1.f});
  c.Circle(core + Vec2{r * 0.25f, r * 0.1f}, r * 0.28f, Color{1.f, 1.f, 0.85f, 1.f});
}

void DrawBlastRing(VectorCanvas& c, const EffectInfo& info, Color main, float t) {
  const float s = static_cast<float>(info.width);
  const Vec2 center{s * 0.5f, s * 0.5f};
  // Grows from 0.15 to 0.48 of the width, 24 to about 77 pixels of the 80 available, so the ring
  // stays inside the picture.
  const float radius = (0.15f + 0.33f * t) * s;
  const float fade = 1.f - t;
  // Squaring the fade makes the flash die sooner than the ring: halfway through, its alpha is
  // 0.225 while the ring still has 0.525.
  c.Glow(center, radius * (1.1f - 0.4f * t), Color{1.f, 0.95f, 0.7f, 0.9f * fade * fade});
  c.Ring(center, radius, s * (0.09f * fade + 0.015f), main.WithAlpha(0.95f * fade + 0.05f));
  c.Ring(center, radius, s * 0.03f * fade + 1.f, Color{1.f, 1.f, 0.85f, fade});
}

void DrawFireWave(VectorCanvas& c, const EffectInfo& info, Color main, int frame) {
  const float w = static_cast<float>(info.width), h = static_cast<float>(info.height);
  const int tongues = 7;
  // The smaller yellow layer must come second, since it is painted over the main one.
  for (int layer = 0; layer < 2; ++layer) {
    const Color col = layer == 0 ? main : Color{1.f, 0.8f, 0.25f, 1.f};
    const float scale = layer == 0 ? 1.f : 0.6f;
    for (int i = 0; i < tongues; ++i) {
      const float x = w * (static_cast<float>(i) + 0.5f) / static_cast<float>(tongues);
      // Wobble lies between -1 and 1 and is mapped to 0 to 1 here, so a tongue in the first layer
      // reaches 0.6 to 0.9 of the height.
      const float height = h * scale * (0.6f + 0.3f * (0.5f + 0.5f * Wobble(i, frame)));
      // Slightly more than half a slot, so the bases in the first layer overlap and leave no gaps:
      // about 15.1 pixels against a half slot of 13.7.
      const float half = w / static_cast<float>(tongues) * 0.55f * scale;
      // The shifted index keeps the lean from following the same tongue's height.
      const float lean = Wobble(i + 3, frame) * half * 0.5f;
      // Listed around the outline: base, right waist, tip, left waist. The tip moves further than
      // the waist, which bends the flame.
      const Vec2 flame[] = {{x - half, 2.f},
                            {x + half, 2.f},
                            {x + half * 0.35f + lean, height * 0.55f},
                            {x + lean * 1.6f, height},
                            {x - half * 0.35f + lean, height * 0.55f}};
      c.Polygon(flame, col.WithAlpha(0.92f));
    }
  }
  c.FillRect({0.f, 0.f}, {w, 5.f}, Color{0.35f, 0.08f, 0.02f, 0.8f});
}

void DrawHealSparkle(VectorCanvas& c, const EffectInfo& info, Color main, float t) {
  const float w = static_cast<float>(info.width), h = static_cast<float>(info.height);
  c.Glow({w * 0.5f, h * 0.3f}, w * 0.45f, main.WithAlpha(0.45f * (1.f - t)));
  for (int i = 0; i < 4; ++i) {
    // Each star runs the same rise at its own offset and wraps round; at t = 0.5 the phases are
    // 0.5, 0.77, 0.04 and 0.31. Alpha nears zero as the phase nears 1, which hides the jump back
    // down.
    const float phase = std::fmod(t + static_cast<float>(i) * 0.27f, 1.f);
    const Vec2 at{w * (0.2f + 0.2f * static_cast<float>(i)), h * (0.15f + 0.7f * phase)};
    const float arm = w * 0.09f * (1.f - 0.5f * phase);
    const float alpha = 1.f - phase;
    const Vec2 v[] = {at - Vec2{0.f, arm}, at + Vec2{0.f, arm}};
    const Vec2 hz[] = {at - Vec2{arm, 0.f}, at + Vec2{arm, 0.f}};
    // The wide white strokes go first so that the narrower coloured ones leave a pale rim.
    c.Polyline(v, arm * 0.7f, Color{1.f, 1.f, 1.f, alpha});
    c.Polyline(hz, arm * 0.7f, Color{1.f, 1.f, 1.f, alpha});
    c.Polyline(v, arm * 0.4f, main.WithAlpha(alpha));
    c.Polyline(hz, arm * 0.4f, main.WithAlpha(alpha));
  }
}

void DrawDeathPuff(VectorCanvas& c, const EffectInfo& info, Color main, float t) {
  const float w = static_cast<float>(info.width), h = static_cast<float>(info.height);
  const float fade = 1.f - t;
  for (int i = 0; i < 6; ++i) {
    // Six steps of 1.047 radians make one full turn.
    const float a = static_cast<float>(i) * 1.047f;
    const float spread = (0.12f + 0.22f * t) * w;
    // The halved sine flattens the circle of puffs, and the last term lifts it by a quarter of the
    // height over the animation.
    const Vec2 at{w * 0.5f + std::cos(a) * spread, h * 0.35f + std::sin(a) * spread * 0.5f + t * h * 0.25f};
    c.Circle(at, w * (0.12f + 0.06f * t), Mix(main, Color{1.f, 1.f, 1.f, 1.f}, 0.3f).WithAlpha(0.85f * fade));
  }
  // The middle puff shrinks to half its size while the outer ones grow, so the cloud opens up as
  // it fades.
  c.Circle({w * 0.5f, h * 0.35f + t * h * 0.25f}, w * 0.16f * (1.f - 0.5f * t), main.WithAlpha(0.9f * fade));
}

void DrawSpawnRing(VectorCanvas& c, const EffectInfo& info, Color main, float t) {
  const float w = static_cast<float>(info.width), h = static_cast<float>(info.height);
  // The 0.3 matches the pivot that Generate gives this shape, which puts the ring's centre on the
  // object's position. Change both together.
  const Vec2 center{w * 0.5f, h * 0.3f};
  const float fade = 1.f - t;
  const Vec2 radii{w * (0.2f + 0.25f * t), h * (0.1f + 0.12f * t)};
  Vec2 ellipse[32];
  for (int i = 0; i < 32; ++i) {
    // The angle stops one step short of a full turn, so the first point is not repeated.
    const float a = static_cast<float>(i) * (2.f * Mathf::Pi / 32.f);
    ellipse[i] = center + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y};
  }
  c.Polyline(ellipse, 7.f, main.WithAlpha(0.9f * fade), true);
  c.Polyline(ellipse, 2.5f, Color{1.f, 1.f, 1.f, fade}, true);
  c.Glow(center, w * 0.3f, main.WithAlpha(0.5f * fade));
  for (int i = 0; i < 5; ++i) {  // rising motes
    const float x = w * (0.25f + 0.125f * static_cast<float>(i));
    const float y = h * (0.3f + 0.6f * std::fmod(t + static_cast<float>(i) * 0.37f, 1.f));
    c.Circle({x, y}, 3.f, Color{1.f, 1.f, 1.f, fade});
  }
}

Sprite Generate(EffectShape shape, int frame, Color main) {
  const EffectInfo& info = Info(shape);
  // In C++ the remainder keeps the sign of the dividend, so -1 with 6 frames gives -1; adding 6
  // and taking the remainder again gives 5.
  frame = ((frame % info.frames) + info.frames) % info.frames;
  // The key is made on the stack: every effect on the field asks for a new frame many times a second.
  std::array<char, 64> keyBuffer{};
  // The default arrow gets "fx/arrow/ff8c5c2e/0". Colours that round to the same bytes share one
  // picture.
  const auto written =
      fmt::format_to_n(keyBuffer.data(), keyBuffer.size(), "fx/{}/{:08x}/{}", info.name, Bitmap::Pack(main), frame);
  // format_to_n reports the full length even when the text was cut, hence the minimum.
  const std::string_view key(keyBuffer.data(), std::min(written.size, keyBuffer.size()));
  // Looking here first spares a hit the format and the callback below.
  if (const Sprite* found = ArtCache::Shared().Find(key)) return *found;
  ArtFormat format;
  format.width = info.width;
  format.height = info.height;
  format.pixelsPerUnit = info.pixelsPerUnit;
  const bool grounded = shape == EffectShape::FireWave || shape == EffectShape::HealSparkle ||
                        shape == EffectShape::DeathPuff || shape == EffectShape::SpawnRing;
  // Grounded shapes have their pivot on the bottom edge, so they stand on their position; the
  // spawn ring uses its own centre height.
  format.pivot = grounded ? Vec2{0.5f, shape == EffectShape::SpawnRing ? 0.3f : 0.f} : Vec2{0.5f, 0.5f};
  // These two fly along +x, so their pivot sits towards the front.
  if (shape == EffectShape::Arrow || shape == EffectShape::Fireball) format.pivot = {0.8f, 0.5f};
  const float t = info.frames > 1 ? static_cast<float>(frame) / static_cast<float>(info.frames - 1) : 0.f;
  // Capturing by reference holds because Get runs the callback before it returns.
  return ArtCache::Shared().Get(key, format, [&](VectorCanvas& c) {
    switch (shape) {
      case EffectShape::Arrow:
        DrawArrow(c, info, main);
        break;
      case EffectShape::Shell:
        DrawShell(c, info, main);
        break;
      case EffectShape::Fireball:
        DrawFireball(c, info, main, frame);
        break;
      case EffectShape::BlastRing:
        DrawBlastRing(c, info, main, t);
        break;
      case EffectShape::FireWave:
        DrawFireWave(c, info, main, frame);
        break;
      case EffectShape::HealSparkle:
        DrawHealSparkle(c, info, main, t);
        break;
      case EffectShape::DeathPuff:
        DrawDeathPuff(c, info, main, t);
        break;
      case EffectShape::SpawnRing:
        DrawSpawnRing(c, info, main, t);
        break;
    }
  });
}

}  // namespace

int EffectArt::FrameCount(EffectShape shape) { return Info(shape).frames; }
Color EffectArt::DefaultColor(EffectShape shape) { return Info(shape).color; }
const char* EffectArt::Name(EffectShape shape) { return Info(shape).name; }

Sprite EffectArt::Get(EffectShape shape, int frame) { return Generate(shape, frame, Info(shape).color); }

Sprite EffectArt::Get(EffectShape shape, int frame, Color main) { return Generate(shape, frame, main); }

// Fills the cache with each frame in its default colour, 46 pictures in all. Other colours are
// still drawn on their first request.
void EffectArt::PrepareAll() {
  constexpr EffectShape kShapes[] = {EffectShape::Arrow,     EffectShape::Shell,    EffectShape::Fireball,
                                     EffectShape::BlastRing, EffectShape::FireWave, EffectShape::HealSparkle,
                                     EffectShape::DeathPuff, EffectShape::SpawnRing};
  for (EffectShape shape : kShapes) {
    for (int frame = 0; frame < FrameCount(shape); ++frame) Get(shape, frame);
  }
}

int EffectArt::FrameAt(EffectShape shape, float seconds, float duration) {
  const int frames = Info(shape).frames;
  if (frames <= 1 || duration <= 0.f) return 0;
  const float t = Mathf::Clamp01(seconds / duration);
  // At t = 1 the product equals `frames`, one too many, so it is limited to the last frame, which
  // then stays. With 8 frames, 0.22 of 0.4 seconds gives 4.4, so frame 4.
  return std::min(frames - 1, static_cast<int>(t * static_cast<float>(frames)));
}

}  // namespace engine

/*
 * Draws frames into an ARGB surface in memory, writing sprites, rectangles and single-colour
 * triangles straight into its pixels. Textured or gradient triangles go to the SDL renderer made
 * over the same surface. SDL may hold its commands back, so m_sdlPending records that some may be
 * waiting, and FlushSdl must run before pixels are written or read directly, or the drawing order
 * breaks. A sprite is cut to the clip by Covered, then copied row by row through BlitRow or
 * BlitRowMirrored.
 */
#include "engine/render/SoftwareTarget.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace detail {

// Sizes below 1 are raised to 1. On failure the surface stays null, and the renderer made from it
// is null as well.
SurfaceHolder::SurfaceHolder(int width, int height) {
  surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) Log::Error(fmt::format("Cannot create a {}x{} frame: {}", width, height, SDL_GetError()));
}

SurfaceHolder::~SurfaceHolder() {
  if (surface) SDL_FreeSurface(surface);
}

}  // namespace detail

namespace {

SDL_Renderer* MakeSoftwareRenderer(SDL_Surface* surface) {
  // SurfaceHolder has already logged this failure, so null is passed on without a second error.
  if (!surface) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) Log::Error(fmt::format("Cannot create a software renderer: {}", SDL_GetError()));
  return renderer;
}

// Clamps to 0..1 and rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
std::uint32_t ToByte(float channel) {
  const float c = channel < 0.f ? 0.f : (channel > 1.f ? 1.f : channel);
  return static_cast<std::uint32_t>(c * 255.f + 0.5f);
}

// dst = src * a + dst * (1 - a) on an opaque frame, a in 0..255; red and blue in one multiply.
inline std::uint32_t Blend(std::uint32_t src, std::uint32_t dst, std::uint32_t a) {
  const std::uint32_t inv = 255u - a;
  // Red and blue each get a 16-bit lane. The most a lane can hold is 255 * 255 + 128 = 65153, so
  // blue never carries into red. Adding the 128 and then x >> 8 divides by 255 with rounding: 255
  // over 0 at a = 128 gives 32768, then 32896 >> 8 = 128.
  std::uint32_t rb = (src & 0x00ff00ffu) * a + (dst & 0x00ff00ffu) * inv + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  std::uint32_t g = ((src >> 8) & 0xffu) * a + ((dst >> 8) & 0xffu) * inv + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 0xffu;
  return 0xff000000u | rb | (g << 8);
}

// dst + src * a, each channel saturating at 255.
inline std::uint32_t Add(std::uint32_t src, std::uint32_t dst, std::uint32_t a) {
  std::uint32_t out = 0xff000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t sum = ((dst >> shift) & 0xffu) + ((((src >> shift) & 0xffu) * a + 127u) / 255u);
    // The cap comes before the shift, so a bright channel can't carry into the next: 200 + 100
    // gives 300, stored as 255.
    out |= std::min(sum, 255u) << shift;
  }
  return out;
}

// Multiplies the colour channels by a tint given as 0..256 factors.
inline std::uint32_t Modulate(std::uint32_t src, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  // A factor of 256 returns the channel unchanged (255 * 256 >> 8 = 255). Alpha is passed through,
  // since fading is handled apart by alphaMod.
  const std::uint32_t sr = (((src >> 16) & 0xffu) * r) >> 8;
  const std::uint32_t sg = (((src >> 8) & 0xffu) * g) >> 8;
  const std::uint32_t sb = ((src & 0xffu) * b) >> 8;
  return (src & 0xff000000u) | (sr << 16) | (sg << 8) | sb;
}

// One target row of a picture: where the texels come from and how they are tinted.
struct RowBlit {
  const std::uint32_t* texels = nullptr;     // the source row, from the picture's left edge
  const std::uint16_t* clearRuns = nullptr;  // TextureSource::ClearRuns for the same texels
  std::int64_t stepX = 0;                    // 16.16 source texels per target pixel
  // The last column of the source rectangle, counted from its left edge. Sampling is clamped to
  // it, and a clear run that passes it ends the row.
  int lastCol = 0;
  std::uint32_t alphaMod = 255u;
  std::uint32_t tr = 256u, tg = 256u, tb = 256u;
  bool modulate = false;
  bool add = false;
};

// kPlain: neither faded nor tinted, the usual case, decided once per picture.
template <bool kPlain>
inline void PutTexel(const RowBlit& blit, std::uint32_t s, std::uint32_t& out) {
  // The texel's own alpha is scaled by the fade before it weighs the blend or the addition.
  // Callers skip texels with zero alpha.
  std::uint32_t a = s >> 24;
  if (!kPlain) {
    if (blit.alphaMod != 255u) a = (a * blit.alphaMod + 127u) / 255u;
    if (blit.modulate) s = Modulate(s, blit.tr, blit.tg, blit.tb);
  }
  if (!kPlain && blit.add) {
    out = Add(s, out, a);
    return;
  }
  // An opaque texel replaces the pixel without reading it. The alpha byte is forced to 255 to keep
  // the frame opaque.
  out = a == 255u ? (s | 0xff000000u) : Blend(s, out, a);
}

// Target pixels [x0, x1) with u, the 16.16 source column, at `firstU` for x0.
// A clear texel jumps to the first pixel that samples past its run: the same
// pixels are written as by sampling each one, most of a figure's box skipped.
template <bool kPlain>
void BlitRow(const RowBlit& blit, std::uint32_t* out, int x0, int x1, std::int64_t firstU) {
  std::int64_t u = firstU;
  for (int x = x0; x < x1;) {
    const int col = std::min(static_cast<int>(u >> 16), blit.lastCol);
    const std::uint32_t s = blit.texels[col];
    if ((s >> 24) != 0u) {
      PutTexel<kPlain>(blit, s, out[x]);
      ++x;
      u += blit.stepX;
      continue;
    }
    const int next = col + blit.clearRuns[col];
    // A run past the last column means that the rest of the row is clear.
    if (next > blit.lastCol || blit.stepX <= 0) return;  // no step: every pixel left samples this texel
    // Rounds up to the first pixel at or past `next`. At double size stepX is 32768 and u starts
    // at 16384; a run of 3 from column 0 gives (196608 - 16384 + 32767) / 32768 = 6, and pixel 6
    // samples column 3.
    const std::int64_t steps = ((static_cast<std::int64_t>(next) << 16) - u + blit.stepX - 1) / blit.stepX;
    // At least one pixel forward, so that the loop always advances.
    x += static_cast<int>(std::max<std::int64_t>(steps, 1));
    u = firstU + static_cast<std::int64_t>(x - x0) * blit.stepX;
  }
}

// The same row drawn mirrored: walked from the right so that the source
// columns still rise and the runs still point ahead.
template <bool kPlain>
void BlitRowMirrored(const RowBlit& blit, std::uint32_t* out, int x0, int x1, std::int64_t firstU) {
  // The position is worked out from x0 for each pixel, so the row samples the same columns as the
  // unmirrored one, then counts them from the other end.
  for (int x = x1 - 1; x >= x0;) {
    const std::int64_t u = firstU + static_cast<std::int64_t>(x - x0) * blit.stepX;
    const int sampled = std::min(static_cast<int>(u >> 16), blit.lastCol);
    const int col = blit.lastCol - sampled;
    const std::uint32_t s = blit.texels[col];
    if ((s >> 24) != 0u) {
      PutTexel<kPlain>(blit, s, out[x]);
      --x;
      continue;
    }
    const int next = col + blit.clearRuns[col];
    if (next > blit.lastCol || blit.stepX <= 0) return;  // no step: every pixel left samples this texel
    // The nearest pixel to the left that samples at or below lastCol - next.
    const std::int64_t limit = static_cast<std::int64_t>(blit.lastCol - next + 1) << 16;
    // Rounding down and adding one lands strictly below `limit`. With 8 texels on 8 pixels, x = 7
    // has u = 7.5 texels and shows column 0; a run of 3 sets the limit at 5, so steps = 2 + 1 = 3,
    // and x = 4 shows column 3.
    const std::int64_t steps = u >= limit ? (u - limit) / blit.stepX + 1 : 1;
    x -= static_cast<int>(steps);
  }
}

}  // namespace

// The surface must exist before the renderer is made over it, so SurfaceHolder has to stay ahead
// of SdlRenderer in the class's base list: bases are built in that order, whatever this list says.
// They are destroyed in reverse, so the renderer goes before its surface.
SoftwareTarget::SoftwareTarget(int width, int height)
    : detail::SurfaceHolder(width, height), SdlRenderer(MakeSoftwareRenderer(surface), true) {}

// Read from the surface, so a width asked for as 0 is reported as 1, and 0 means there is no
// surface.
int SoftwareTarget::Width() const { return surface ? surface->w : 0; }
int SoftwareTarget::Height() const { return surface ? surface->h : 0; }

// Makes SDL carry out what it has queued. Without this, older SDL triangles would land on top of
// pixels written here later. The flag spares the call when nothing is waiting.
void SoftwareTarget::FlushSdl() {
  if (!m_sdlPending || !Native()) return;
  SDL_RenderFlush(Native());
  m_sdlPending = false;
}

void SoftwareTarget::Present() { FlushSdl(); }

void SoftwareTarget::BeginFrame(Color clear) {
  if (!Valid()) return;
  // Commands still waiting would otherwise run after the fill and draw over the new background.
  FlushSdl();
  SetClip(nullptr);
  // The clear colour's alpha is ignored, as the frame is kept opaque.
  const std::uint32_t c = 0xff000000u | (ToByte(clear.r) << 16) | (ToByte(clear.g) << 8) | ToByte(clear.b);
  SDL_FillRect(surface, nullptr, c);
}

// The clip is kept twice: m_clip for the loops in this class, and SDL's own for the triangles it
// draws. With null, m_clip keeps its old value and m_clipped alone says not to use it.
void SoftwareTarget::SetClip(const IntRect* clip) {
  m_clipped = clip != nullptr;
  if (clip) m_clip = *clip;
  SdlRenderer::SetClip(clip);
  m_sdlPending = true;
}

// Gives the half-open pixel range to write, or false when it is empty. An x of 10.4 and a width of
// 5 give columns 10 to 14. Rectangles that share an edge round it alike, so they neither overlap
// nor leave a gap. The surface must exist.
bool SoftwareTarget::Covered(const Rect& target, int& x0, int& y0, int& x1, int& y1) const {
  // Pixel centres inside the rectangle: round the edges, as SDL does.
  x0 = static_cast<int>(std::lround(target.x));
  y0 = static_cast<int>(std::lround(target.y));
  x1 = static_cast<int>(std::lround(target.x + target.width));
  y1 = static_cast<int>(std::lround(target.y + target.height));
  // The loops that use this range do no bounds checks of their own, so it is cut to the surface
  // even when no clip is set.
  int cx0 = 0, cy0 = 0, cx1 = surface->w, cy1 = surface->h;
  if (m_clipped) {
    cx0 = std::max(cx0, m_clip.x);
    cy0 = std::max(cy0, m_clip.y);
    cx1 = std::min(cx1, m_clip.x + m_clip.width);
    cy1 = std::min(cy1, m_clip.y + m_clip.height);
  }
  x0 = std::max(x0, cx0);
  y0 = std::max(y0, cy0);
  x1 = std::min(x1, cx1);
  y1 = std::min(y1, cy1);
  return x0 < x1 && y0 < y1;
}

void SoftwareTarget::DrawTexture(const std::shared_ptr<TextureSource>& texture, const IntRect& source,
                                 const Rect& target, Color tint, SpriteFlip flip) {
  if (!Valid() || !texture || source.Empty() || tint.a <= 0.f || target.width <= 0.f || target.height <= 0.f) return;
  const Bitmap& pixels = texture->Pixels();
  IntRect src = source;
  // A source that runs past the right or bottom of the picture is trimmed; what is left is still
  // spread over the whole target. A negative origin draws nothing.
  src.width = std::min(src.width, pixels.Width() - src.x);
  src.height = std::min(src.height, pixels.Height() - src.y);
  if (src.x < 0 || src.y < 0 || src.Empty()) return;
  int x0, y0, x1, y1;
  if (!Covered(target, x0, y0, x1, y1)) return;
  // Done after the early returns, so that a sprite out of view doesn't force a flush.
  FlushSdl();

  const bool flipX = static_cast<int>(flip) & static_cast<int>(SpriteFlip::Horizontal);
  const bool flipY = static_cast<int>(flip) & static_cast<int>(SpriteFlip::Vertical);
  // 16.16 steps through the source per target pixel, sampled at pixel centres.
  const double sx = static_cast<double>(src.width) / target.width, sy = static_cast<double>(src.height) / target.height;
  const auto stepX = static_cast<std::int64_t>(sx * 65536.0);
  // Measured from the target's true left edge, not from x0, so a sprite cut by the clip keeps its
  // texels in place. Drawing 32 texels across 64 pixels gives a step of 32768 and, at the left
  // edge, a start of 16384.
  const auto firstX = static_cast<std::int64_t>((static_cast<double>(x0) + 0.5 - target.x) * sx * 65536.0);
  RowBlit blit;
  blit.stepX = stepX;
  blit.lastCol = src.width - 1;
  blit.alphaMod = ToByte(tint.a);
  // Adding one turns 255 into 256, the factor that leaves a channel exactly as it was; 0 becomes
  // 1, which still shifts down to 0.
  blit.tr = ToByte(tint.r) + 1u;
  blit.tg = ToByte(tint.g) + 1u;
  blit.tb = ToByte(tint.b) + 1u;
  blit.modulate = blit.tr != 256u || blit.tg != 256u || blit.tb != 256u;
  blit.add = CurrentTextureBlend() == TextureBlend::Add;
  const bool plain = blit.alphaMod == 255u && !blit.modulate && !blit.add;
  const int lastRow = src.height - 1;

  SDL_LockSurface(surface);
  auto* base = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = y0; y < y1; ++y) {
    int row = static_cast<int>((static_cast<double>(y) + 0.5 - target.y) * sy);
    // Rounding at the edges could step outside the source, so the row is clamped before it is
    // flipped.
    row = std::clamp(row, 0, lastRow);
    if (flipY) row = lastRow - row;
    const int pageRow = src.y + row;
    blit.texels = pixels.Data() + static_cast<std::ptrdiff_t>(pageRow) * pixels.Width() + src.x;
    // Texels and runs are both moved by src.x, so one column index serves both. A run may reach
    // beyond the source rectangle; the blitters stop at lastCol.
    blit.clearRuns = texture->ClearRuns(pageRow) + src.x;
    // The pitch is in bytes and may include padding, so rows are found through a byte pointer.
    auto* out = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    if (plain) {
      flipX ? BlitRowMirrored<true>(blit, out, x0, x1, firstX) : BlitRow<true>(blit, out, x0, x1, firstX);
    } else {
      flipX ? BlitRowMirrored<false>(blit, out, x0, x1, firstX) : BlitRow<false>(blit, out, x0, x1, firstX);
    }
  }
  SDL_UnlockSurface(surface);
}

void SoftwareTarget::FillRect(const Rect& target, Color color) {
  if (!Valid() || color.a <= 0.f) return;
  int x0, y0, x1, y1;
  if (!Covered(target, x0, y0, x1, y1)) return;
  FlushSdl();
  const std::uint32_t a = ToByte(color.a);
  const std::uint32_t c = 0xff000000u | (ToByte(color.r) << 16) | (ToByte(color.g) << 8) | ToByte(color.b);
  SDL_LockSurface(surface);
  auto* base = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = y0; y < y1; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    // Opaque fills overwrite the row; others blend with what is there.
    if (a == 255u) {
      std::fill(out + x0, out + x1, c);
    } else {
      for (int x = x0; x < x1; ++x) out[x] = Blend(c, out[x], a);
    }
  }
  SDL_UnlockSurface(surface);
}

// Fills the rows between the long edge a-c and the two short edges a-b and b-c. The caller must
// have flushed SDL and locked the surface. The corners may come in either winding.
void SoftwareTarget::FillTriangle(Vec2 a, Vec2 b, Vec2 c, std::uint32_t argb, std::uint32_t alpha) {
  // Three swaps sort the corners from top to bottom, which also gives edgeX its ends in a fixed
  // order.
  if (a.y > b.y) std::swap(a, b);
  if (b.y > c.y) std::swap(b, c);
  if (a.y > b.y) std::swap(a, b);
  int cy0 = 0, cy1 = surface->h, cx0 = 0, cx1 = surface->w;
  if (m_clipped) {
    cx0 = std::max(cx0, m_clip.x);
    cy0 = std::max(cy0, m_clip.y);
    cx1 = std::min(cx1, m_clip.x + m_clip.width);
    cy1 = std::min(cy1, m_clip.y + m_clip.height);
  }
  // Takes rows whose centre lies from a.y up to, but not including, c.y: 2.3 to 5.5 gives rows 2
  // to 4, and row 5 falls to the triangle below. A flat triangle gets no rows.
  const int yStart = std::max(cy0, static_cast<int>(std::ceil(a.y - 0.5f)));
  const int yEnd = std::min(cy1, static_cast<int>(std::ceil(c.y - 0.5f)));
  // x where an edge (given lower end first) crosses the row centre: the same
  // sum for both triangles sharing the edge, so they meet without a gap.
  auto edgeX = [](Vec2 p, Vec2 q, float y) { return p.x + (q.x - p.x) * ((y - p.y) / (q.y - p.y)); };
  auto* base = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = yStart; y < yEnd; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    const float xLong = edgeX(a, c, yc);
    // The row centre picks the short edge, so the chosen edge has some height and edgeX doesn't
    // divide by zero.
    const float xShort = yc < b.y ? edgeX(a, b, yc) : edgeX(b, c, yc);
    const float left = std::min(xLong, xShort), right = std::max(xLong, xShort);
    // Columns follow the same half-open rule, so a pixel centred on a shared edge belongs to one
    // triangle and a translucent shape doesn't blend it twice.
    const int x0 = std::max(cx0, static_cast<int>(std::ceil(left - 0.5f)));
    const int x1 = std::min(cx1, static_cast<int>(std::ceil(right - 0.5f)));
    if (x0 >= x1) continue;
    auto* out = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    if (alpha == 255u) {
      std::fill(out + x0, out + x1, argb);
    } else {
      for (int x = x0; x < x1; ++x) out[x] = Blend(argb, out[x], alpha);
    }
  }
}

void SoftwareTarget::DrawTriangles(std::span<const RenderVertex> vertices, std::span<const int> indices,
                                   const std::shared_ptr<TextureSource>* texture) {
  if (!Valid()) return;
  const bool plain = !texture || !*texture;
  // Only an untextured mesh with one colour on all its vertices is filled here. A null pointer and
  // an empty shared_ptr both count as untextured.
  bool uniform = plain;
  for (std::size_t i = 1; uniform && i < vertices.size(); ++i) uniform = vertices[i].color == vertices[0].color;
  if (!uniform || vertices.empty()) {
    // Textures and colour gradients are SDL's job.
    SdlRenderer::DrawTriangles(vertices, indices, texture);
    // Set after queuing, so the next direct write or read flushes these triangles first.
    m_sdlPending = true;
    return;
  }
  const Color col = vertices[0].color;
  const std::uint32_t alpha = ToByte(col.a);
  if (alpha == 0u) return;
  const std::uint32_t argb = 0xff000000u | (ToByte(col.r) << 16) | (ToByte(col.g) << 8) | ToByte(col.b);
  FlushSdl();
  SDL_LockSurface(surface);
  const int count = static_cast<int>(vertices.size());
  // One or two indices left over at the end are ignored: 7 indices make two triangles.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
    // A bad index drops only its own triangle.
    if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
    FillTriangle(vertices[static_cast<std::size_t>(ia)].position, vertices[static_cast<std::size_t>(ib)].position,
                 vertices[static_cast<std::size_t>(ic)].position, argb, alpha);
  }
  SDL_UnlockSurface(surface);
}

bool SoftwareTarget::ReadPixels(Bitmap& out) {
  if (!Valid()) return false;
  // Brings in any triangles still queued, so the copy holds everything drawn so far.
  FlushSdl();
  // The copy's rows are packed without padding, while the surface's are stepped by its pitch. When
  // there is no valid target, `out` is left as it was.
  out = Bitmap(surface->w, surface->h);
  SDL_LockSurface(surface);
  for (int row = 0; row < surface->h; ++row) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                              static_cast<std::ptrdiff_t>(row) * surface->pitch);
    // The frame is opaque; SDL's blending leaves other values in the alpha byte.
    std::uint32_t* to = out.Data() + static_cast<std::ptrdiff_t>(row) * surface->w;
    for (int x = 0; x < surface->w; ++x) to[x] = from[x] | 0xff000000u;
  }
  SDL_UnlockSurface(surface);
  return true;
}

}  // namespace engine

/*
 * Draws through SDL's 2D renderer and keeps an SDL texture for each texture source. On a GPU,
 * sprites, rectangles and triangles are gathered in a few open batches by texture and blend, and a
 * draw may join an earlier batch when that cannot change what covers what. In software mode each
 * draw goes to SDL at once. FlushSprites sends the open batches, and must run before anything that
 * alters how queued draws would look, such as the clip, the logical size or a texture's texels.
 * EndFrame flushes, presents and now and then drops textures whose source is gone.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Clamps first, so colours beyond 0..1 cannot wrap around; 0.5 gives 127.5 and rounds to 128.
Uint8 ToByte(float channel) {
  const float c = channel < 0.f ? 0.f : (channel > 1.f ? 1.f : channel);
  return static_cast<Uint8>(std::lround(c * 255.f));
}

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

constexpr int kPurgeInterval = 120;  // frames between sweeps for textures whose source is gone

}  // namespace

// Takes ownership of the renderer, which the destructor destroys. The blend mode set here serves
// untextured drawing; textures carry their own, set in Upload.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool software) : m_renderer(renderer), m_software(software) {
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  // Textures go before the renderer, because SDL frees a renderer's textures along with it and the
  // pointers here would then be stale.
  for (auto& [id, entry] : m_textures) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    if (entry.mirrored) SDL_DestroyTexture(entry.mirrored);
  }
  m_textures.clear();
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, bool forceSoftware) {
  SDL_Renderer* renderer = nullptr;
  bool software = forceSoftware;
  if (!forceSoftware) {
    // SDL reads this hint when a texture is created, so it has to be set before the first upload;
    // "1" asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  }
  if (!renderer) {
    if (!forceSoftware) Log::Warning(fmt::format("No accelerated renderer ({}); drawing in software", SDL_GetError()));
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    software = true;
  }
  if (!renderer) {
    Log::Error(fmt::format("Cannot create a renderer: {}", SDL_GetError()));
    return nullptr;
  }
  SDL_RendererInfo info;
  // SDL's own answer counts as well, since this flag chooses between batching and direct drawing
  // in every draw call.
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) software = true;
  return std::make_unique<SdlRenderer>(renderer, software);
}

int SdlRenderer::Width() const {
  if (m_logicalWidth > 0) return m_logicalWidth;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  return w;
}

int SdlRenderer::Height() const {
  if (m_logicalHeight > 0) return m_logicalHeight;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  return h;
}

void SdlRenderer::SetLogicalSize(int width, int height) {
  // One side of zero or less switches the logical size off for both, and Width and Height then
  // report the real output.
  if (width <= 0 || height <= 0) {
    width = height = 0;
  }
  // Queued sprites were placed in the old coordinates and must be sent before the scale changes.
  FlushSprites();
  m_logicalWidth = width;
  m_logicalHeight = height;
  SDL_RenderSetLogicalSize(m_renderer, width, height);
  // The size the coverage grid is laid over. It follows the logical size and is at least 1, even
  // for an output of zero size.
  m_coverWidth = static_cast<float>(std::max(1, Width()));
  m_coverHeight = static_cast<float>(std::max(1, Height()));
}

void SdlRenderer::BeginFrame(Color clear) {
  // Leftover draws go out before the clear, which covers them, and before the counter restarts, so
  // they do not count for the new frame.
  FlushSprites();
  m_drawCalls = 0;
  m_coverWidth = static_cast<float>(std::max(1, Width()));
  m_coverHeight = static_cast<float>(std::max(1, Height()));
  SDL_RenderSetClipRect(m_renderer, nullptr);
  const SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(m_renderer);
}

// Creates a texture, or refills the existing one, which must have the image's size because the
// whole of it is written. Returns null when creation fails.
SDL_Texture* SdlRenderer::Upload(const Bitmap& image, SDL_Texture* existing) {
  SDL_Texture* texture = existing;
  if (!texture) {
    texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.Width(),
                                image.Height());
    if (!texture) {
      Log::Error(fmt::format("Cannot create a {}x{} texture: {}", image.Width(), image.Height(), SDL_GetError()));
      return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  SDL_UpdateTexture(texture, nullptr, image.Data(), image.Width() * 4);
  return texture;
}

// A page that gained one picture sends that picture, not its four megabytes again.
void SdlRenderer::UploadPart(const Bitmap& image, const IntRect& part, SDL_Texture* texture) {
  if (part.Empty()) return;
  const SDL_Rect r{part.x, part.y, part.width, part.height};
  // The part's first pixel: in a page 1024 wide, a part at (16, 2) starts at pixel 2064. The pitch
  // below stays that of the full page, so each step leads to the same column one row down.
  const std::uint32_t* first = image.Data() + static_cast<std::ptrdiff_t>(part.y) * image.Width() + part.x;
  SDL_UpdateTexture(texture, &r, first, image.Width() * 4);
}

// Bars, labels and figures take turns between a few pages: those few are found without hashing.
SdlRenderer::TextureEntry* SdlRenderer::RecentEntry(std::uint64_t id) {
  // The list is ordered by last use. A hit moves to the front and those before it shift back by
  // one: A B C becomes C A B when C is asked for.
  for (std::size_t i = 0; i < m_recent.size(); ++i) {
    if (m_recent[i].entry && m_recent[i].id == id) {
      // Copied out first, because the shift overwrites this slot.
      const RecentTexture found = m_recent[i];
      std::copy_backward(m_recent.begin(), m_recent.begin() + static_cast<std::ptrdiff_t>(i),
                         m_recent.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      m_recent[0] = found;
      return found.entry;
    }
  }
  // An id not seen before gets an empty entry here, which Prepare then fills.
  TextureEntry* entry = &m_textures[id];  // map nodes stay put until erased
  std::copy_backward(m_recent.begin(), m_recent.end() - 1, m_recent.end());
  m_recent[0] = {id, entry};
  return entry;
}

// Brings the source's texture up to date and returns its entry, or null when there are no pixels
// or no texture could be made. After a failed creation the entry has no texture, so the next draw
// tries again.
SdlRenderer::TextureEntry* SdlRenderer::Prepare(const std::shared_ptr<TextureSource>& source) {
  if (!source || source->Pixels().Empty()) return nullptr;
  TextureEntry* entry = nullptr;
  entry = RecentEntry(source->Id());
  if (!entry->texture || entry->version != source->Version()) {
    if (entry->texture && TextureQueued(entry->texture)) FlushSprites();  // queued sprites keep the old texels
    IntRect changed;
    // A partial upload needs a texture that already holds the earlier version; otherwise the whole
    // image is sent.
    if (entry->texture && source->ChangedSince(entry->version, changed)) {
      UploadPart(source->Pixels(), changed, entry->texture);
    } else {
      entry->texture = Upload(source->Pixels(), entry->texture);
    }
    entry->version = source->Version();
    entry->source = source;
  }
  return entry->texture ? entry : nullptr;
}

// The flipped copy is made on first use and renewed when the source's version moves on. It has its
// own version number, because Prepare refreshes the plain texture alone.
SDL_Texture* SdlRenderer::MirroredTexture(TextureEntry& entry, const TextureSource& source) {
  if (!entry.mirrored || entry.mirroredVersion != source.Version()) {
    entry.mirrored = Upload(source.Pixels().FlippedHorizontally(), entry.mirrored);
    entry.mirroredVersion = source.Version();
  }
  return entry.mirrored;
}

void SdlRenderer::DrawTexture(const std::shared_ptr<TextureSource>& texture, const IntRect& source, const Rect& target,
                              Color tint, SpriteFlip flip) {
  if (tint.a <= 0.f || target.width <= 0.f || target.height <= 0.f) return;
  TextureEntry* entry = Prepare(texture);
  if (!entry) return;
  const SDL_Color c = ToSdl(tint);
  SDL_Rect src{source.x, source.y, source.width, source.height};
  const SDL_FRect dst{target.x, target.y, target.width, target.height};
  SDL_Texture* tex = entry->texture;
  int flags = static_cast<int>(flip);
  if (m_software && (flags & static_cast<int>(SpriteFlip::Horizontal))) {
    tex = MirroredTexture(*entry, *texture);
    if (!tex) return;
    // The region's place in the mirrored picture, counted from the other edge: x = 8, width 16 in
    // a 64 pixel texture becomes 64 - 8 - 16 = 40.
    src.x = texture->Width() - source.x - source.width;
    // The copy is already mirrored, so leaving the flag set would turn it back. A vertical flip
    // stays for SDL to do.
    flags &= ~static_cast<int>(SpriteFlip::Horizontal);
  }
  const bool add = CurrentTextureBlend() == TextureBlend::Add;
  if (!m_software) {
    QueueSprite(tex, *texture, source, target, tint, flags, add);
    return;
  }
  // SDL keeps these settings on the texture, so each direct draw sets its own tint.
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  if (add) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
  if (flags == 0) {
    SDL_RenderCopyF(m_renderer, tex, &src, &dst);
  } else {
    SDL_RenderCopyExF(m_renderer, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flags));
  }
  if (add) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

SdlRenderer::SpriteBatch& SdlRenderer::OpenBatch(std::size_t age) {
  // The batches form a ring and age 0 is the oldest. With four slots and the oldest in slot 2, age
  // 3 would be slot (2 + 3) % 4 = 1.
  return m_batches[(m_oldestBatch + age) % kOpenBatches];
}

bool SdlRenderer::TextureQueued(const SDL_Texture* texture) {
  for (std::size_t i = 0; i < m_openBatches; ++i) {
    if (OpenBatch(i).texture == texture) return true;
  }
  return false;
}

// Finds the batch a draw may join, or opens one. Joining an older batch puts the draw beneath all
// newer ones, so it must not touch any of them. With batch A older than B, a sprite for A joins it
// when clear of B; when it touches B, a new batch with A's texture is opened on top.
SdlRenderer::SpriteBatch& SdlRenderer::BatchFor(SDL_Texture* texture, bool additive, const Rect& box) {
  const CoverageGrid::Cells cells = CoverageGrid::CellsOf(box, m_coverWidth, m_coverHeight);
  // Newest first: the draw may pass a batch only if it shares no cell with it.
  for (std::size_t i = m_openBatches; i-- > 0;) {
    SpriteBatch& batch = OpenBatch(i);
    // Tested before coverage, because overlap inside the matching batch does no harm: the new
    // shape is appended and lands on top.
    if (batch.texture == texture && batch.additive == additive) {
      batch.coverage.Mark(cells);
      return batch;
    }
    if (batch.coverage.Touches(cells)) break;
  }
  if (m_openBatches == kOpenBatches) {  // all in use: the oldest goes
    // Sending the oldest first keeps the drawing order, as the remaining batches all belong above
    // it.
    SendBatch(OpenBatch(0));
    m_oldestBatch = (m_oldestBatch + 1) % kOpenBatches;
    --m_openBatches;
  }
  SpriteBatch& batch = OpenBatch(m_openBatches++);
  batch.texture = texture;
  batch.additive = additive;
  batch.vertices.clear();
  batch.indices.clear();
  // SendBatch leaves the coverage as it was, so a reused slot must be cleared here.
  batch.coverage.Clear();
  batch.coverage.Mark(cells);
  return batch;
}

void SdlRenderer::QueueSprite(SDL_Texture* texture, const TextureSource& source, const IntRect& rect,
                              const Rect& target, Color tint, int flipFlags, bool additive) {
  SpriteBatch& batch = BatchFor(texture, additive, target);
  const float tw = static_cast<float>(source.Width()), th = static_cast<float>(source.Height());
  float u0 = static_cast<float>(rect.x) / tw, u1 = static_cast<float>(rect.x + rect.width) / tw;
  float v0 = static_cast<float>(rect.y) / th, v1 = static_cast<float>(rect.y + rect.height) / th;
  if (flipFlags & static_cast<int>(SpriteFlip::Horizontal)) std::swap(u0, u1);
  if (flipFlags & static_cast<int>(SpriteFlip::Vertical)) std::swap(v0, v1);
  // The tint travels in the vertices, so sprites of different colours can share a batch.
  QueueQuad(batch, target, ToSdl(tint), u0, v0, u1, v1);
}

void SdlRenderer::QueueQuad(SpriteBatch& batch, const Rect& target, SDL_Color c, float u0, float v0, float u1,
                            float v1) {
  const float x0 = target.x, y0 = target.y, x1 = target.x + target.width, y1 = target.y + target.height;
  // Indices count from the batch's first vertex, so a second quad gets 4, 5, 6 and 4, 6, 7.
  const int first = static_cast<int>(batch.vertices.size());
  batch.vertices.push_back(SDL_Vertex{{x0, y0}, c, {u0, v0}});
  batch.vertices.push_back(SDL_Vertex{{x1, y0}, c, {u1, v0}});
  batch.vertices.push_back(SDL_Vertex{{x1, y1}, c, {u1, v1}});
  batch.vertices.push_back(SDL_Vertex{{x0, y1}, c, {u0, v1}});
  for (int i : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(first + i);
}

void SdlRenderer::SendBatch(SpriteBatch& batch) {
  SDL_Texture* texture = batch.texture;
  if (batch.indices.empty()) return;
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    if (batch.additive) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
  }
  SDL_RenderGeometry(m_renderer, texture, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                     batch.indices.data(), static_cast<int>(batch.indices.size()));
  // The blend mode belongs to the texture, which ordinary batches use as well, so it is put back
  // after the call.
  if (texture && batch.additive) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  ++m_drawCalls;
  // Clearing keeps the vectors' capacity for the next batch in this slot.
  batch.vertices.clear();
  batch.indices.clear();
}

void SdlRenderer::FlushSprites() {
  // Oldest to newest, so that overlapping shapes come out in the order they were drawn.
  for (std::size_t i = 0; i < m_openBatches; ++i) SendBatch(OpenBatch(i));
  m_openBatches = 0;
  m_oldestBatch = 0;
}

void SdlRenderer::FillRect(const Rect& target, Color color) {
  if (color.a <= 0.f || target.width <= 0.f || target.height <= 0.f) return;
  if (!m_software) {  // plain colour joins a batch of untextured shapes
    // A null texture is a batch key like any other, so rectangles and untextured triangles can go
    // out together.
    QueueQuad(BatchFor(nullptr, false, target), target, ToSdl(color), 0.f, 0.f, 0.f, 0.f);
    return;
  }
  FlushSprites();
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
  const SDL_FRect dst{target.x, target.y, target.width, target.height};
  SDL_RenderFillRectF(m_renderer, &dst);
}

void SdlRenderer::DrawTriangles(std::span<const RenderVertex> vertices, std::span<const int> indices,
                                const std::shared_ptr<TextureSource>* texture) {
  if (vertices.empty() || indices.size() < 3) return;
  SDL_Texture* tex = nullptr;
  if (texture && *texture) {
    TextureEntry* entry = Prepare(*texture);
    // A texture was asked for but cannot be had; going on would draw the shape in plain colour.
    if (!entry) return;
    tex = entry->texture;
  }
  if (!m_software) {
    QueueTriangles(tex, vertices, indices);
    return;
  }
  FlushSprites();
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  m_vertexScratch.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const RenderVertex& v = vertices[i];
    m_vertexScratch[i] = SDL_Vertex{{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
  }
  SDL_RenderGeometry(m_renderer, tex, m_vertexScratch.data(), static_cast<int>(m_vertexScratch.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlRenderer::QueueTriangles(SDL_Texture* texture, std::span<const RenderVertex> vertices,
                                 std::span<const int> indices) {
  const int count = static_cast<int>(vertices.size());
  // Leftover indices that make no full triangle are dropped: 8 indices give 2 triangles. The
  // indices are checked before BatchFor, so a refused call opens no batch and marks no cells.
  const std::size_t whole = indices.size() - indices.size() % 3;
  for (std::size_t i = 0; i < whole; ++i) {
    if (indices[i] < 0 || indices[i] >= count) return;  // SDL would refuse the whole batch for one bad index
  }
  // The box around all vertices stands for the triangles in the coverage test. The caller has made
  // sure there is at least one vertex.
  Vec2 lo = vertices[0].position, hi = lo;
  for (const RenderVertex& v : vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  SpriteBatch& batch = BatchFor(texture, false, Rect::FromMinMax(lo, hi));
  const int first = static_cast<int>(batch.vertices.size());
  for (const RenderVertex& v : vertices) {
    batch.vertices.push_back(SDL_Vertex{{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
  }
  // Moves the caller's indices past what the batch holds: after 8 vertices, index 2 becomes 10.
  for (std::size_t i = 0; i < whole; ++i) batch.indices.push_back(first + indices[i]);
}

void SdlRenderer::SetClip(const IntRect* clip) {
  // Draws queued so far belong under the old clip.
  FlushSprites();
  if (!clip) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    return;
  }
  const SDL_Rect r{clip->x, clip->y, std::max(0, clip->width), std::max(0, clip->height)};
  SDL_RenderSetClipRect(m_renderer, &r);
}

bool SdlRenderer::ReadPixels(Bitmap& out) {
  FlushSprites();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  if (w <= 0 || h <= 0) return false;
  // The bitmap is replaced before the read, so it does not keep its former picture when the read
  // fails.
  out = Bitmap(w, h);
  if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.Data(), w * 4) != 0) {
    Log::Error(fmt::format("Cannot read the frame: {}", SDL_GetError()));
    return false;
  }
  return true;
}

void SdlRenderer::Present() { SDL_RenderPresent(m_renderer); }

void SdlRenderer::EndFrame() {
  FlushSprites();
  // Taken after the flush, which adds the last batches to the count.
  m_lastFrameDrawCalls = m_drawCalls;
  Present();
  if (++m_framesSincePurge >= kPurgeInterval) ReleaseUnusedTextures();
}

void SdlRenderer::ReleaseUnusedTextures() {
  // Open batches hold plain texture pointers and must be sent before any texture is destroyed.
  FlushSprites();
  m_framesSincePurge = 0;
  // The recent list points into the map, and erasing an entry would leave such a pointer dangling.
  m_recent = {};
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    TextureEntry& e = it->second;
    // The entry does not keep its source alive, so an expired one means that no owner is left to
    // draw it.
    if (!e.source.expired()) {
      ++it;
      continue;
    }
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.mirrored) SDL_DestroyTexture(e.mirrored);
    it = m_textures.erase(it);
  }
}

}  // namespace engine

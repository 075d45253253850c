#pragma once
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/CoverageGrid.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;
struct SDL_Color;

namespace engine {

// The SDL2 backend: draws with an SDL_Renderer, on the GPU for a window when
// the machine has one, in software otherwise (and always for SoftwareTarget).
class SdlRenderer : public Renderer {
 public:
  // Takes ownership of `renderer`.
  SdlRenderer(SDL_Renderer* renderer, bool software);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // An accelerated renderer for the window, falling back to software. Null
  // (with a logged error) when neither can be made.
  static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, bool forceSoftware = false);

  int Width() const override;
  int Height() const override;
  bool Accelerated() const override { return !m_software; }

  void BeginFrame(Color clear) override;
  void DrawTexture(const std::shared_ptr<TextureSource>& texture, const IntRect& source, const Rect& target, Color tint,
                   SpriteFlip flip) override;
  void FillRect(const Rect& target, Color color) override;
  void DrawTriangles(std::span<const RenderVertex> vertices, std::span<const int> indices,
                     const std::shared_ptr<TextureSource>* texture) override;
  void SetClip(const IntRect* clip) override;
  bool ReadPixels(Bitmap& out) override;
  void EndFrame() override;

  // Draws at this size and lets SDL scale the picture to the output; 0 x 0 turns it off.
  void SetLogicalSize(int width, int height);
  std::size_t TextureCount() const { return m_textures.size(); }
  // Batches sent to SDL in the last whole frame (GPU drawing only).
  int LastFrameDrawCalls() const { return m_lastFrameDrawCalls; }
  SDL_Renderer* Native() const { return m_renderer; }

 protected:
  // Called by EndFrame before presenting; a software target only flushes.
  virtual void Present();

 private:
  struct TextureEntry {
    SDL_Texture* texture = nullptr;
    SDL_Texture* mirrored = nullptr;  // software flips draw from a mirrored copy: SDL's flip path is slow there
    std::uint32_t version = 0;
    std::uint32_t mirroredVersion = 0;
    std::weak_ptr<TextureSource> source;
  };
  // Sprites, shapes and plain rectangles from one texture (or none) go to the
  // GPU as one draw: a battle's figures come from a few atlas pages, and a draw
  // call each is what a phone's browser paid most for. A few batches stay open
  // at once, so that a draw may join an earlier batch of its texture when it
  // shares no pixel with anything queued since (see CoverageGrid): the
  // picture is the one drawn in order. A change of clip, a read, a texture
  // changing under a batch or the frame's end sends them all, oldest first.
  struct SpriteBatch {
    SDL_Texture* texture = nullptr;  // null: plain colour
    bool additive = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    CoverageGrid coverage;
  };
  static constexpr std::size_t kOpenBatches = 16;
  void QueueSprite(SDL_Texture* texture, const TextureSource& source, const IntRect& rect, const Rect& target,
                   Color tint, int flipFlags, bool additive);
  static void QueueQuad(SpriteBatch& batch, const Rect& target, SDL_Color color, float u0, float v0, float u1,
                        float v1);
  void QueueTriangles(SDL_Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices);
  // The open batch of that texture and blend that a draw covering `box` may join, or a new one.
  SpriteBatch& BatchFor(SDL_Texture* texture, bool additive, const Rect& box);
  // The open batch of that age (0: the oldest).
  SpriteBatch& OpenBatch(std::size_t age);
  bool TextureQueued(const SDL_Texture* texture);
  void SendBatch(SpriteBatch& batch);
  void FlushSprites();
  TextureEntry* Prepare(const std::shared_ptr<TextureSource>& source);
  TextureEntry* RecentEntry(std::uint64_t id);
  SDL_Texture* Upload(const Bitmap& image, SDL_Texture* existing);
  void UploadPart(const Bitmap& image, const IntRect& part, SDL_Texture* texture);
  SDL_Texture* MirroredTexture(TextureEntry& entry, const TextureSource& source);
  void ReleaseUnusedTextures();

  SDL_Renderer* m_renderer;
  bool m_software;
  int m_logicalWidth = 0;
  int m_logicalHeight = 0;
  std::unordered_map<std::uint64_t, TextureEntry> m_textures;
  struct RecentTexture {
    std::uint64_t id = 0;
    TextureEntry* entry = nullptr;
  };
  std::array<RecentTexture, 4> m_recent{};  // most recent first
  std::vector<SDL_Vertex> m_vertexScratch;
  std::array<SpriteBatch, kOpenBatches> m_batches;  // a ring: m_openBatches open from m_oldestBatch on
  std::size_t m_oldestBatch = 0;
  std::size_t m_openBatches = 0;
  float m_coverWidth = 1.f;  // the target's size, for CoverageGrid cells
  float m_coverHeight = 1.f;
  int m_drawCalls = 0;
  int m_lastFrameDrawCalls = 0;
  int m_framesSincePurge = 0;
};

}  // namespace engine

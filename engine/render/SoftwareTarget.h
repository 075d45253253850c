#pragma once
#include <filesystem>

#include "engine/render/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

namespace detail {
// Holds the surface so that it outlives the renderer drawing into it.
struct SurfaceHolder {
  SurfaceHolder(int width, int height);
  ~SurfaceHolder();
  SurfaceHolder(const SurfaceHolder&) = delete;
  SurfaceHolder& operator=(const SurfaceHolder&) = delete;
  SDL_Surface* surface = nullptr;
};
}  // namespace detail

// An off-screen frame in memory, drawn in software: the headless
// screenshots, benchmarks and pixel tests. Needs no display. Rectangles and
// pictures are written straight into the surface by a nearest-neighbour
// blitter that skips transparent texels (most of a stick figure's box);
// triangles go through SDL's software renderer.
class SoftwareTarget : private detail::SurfaceHolder, public SdlRenderer {
 public:
  SoftwareTarget(int width, int height);

  bool Valid() const { return surface != nullptr && Native() != nullptr; }

  int Width() const override;
  int Height() const override;
  void BeginFrame(Color clear) override;
  void DrawTexture(const std::shared_ptr<TextureSource>& texture, const IntRect& source, const Rect& target, Color tint,
                   SpriteFlip flip) override;
  void FillRect(const Rect& target, Color color) override;
  void DrawTriangles(std::span<const RenderVertex> vertices, std::span<const int> indices,
                     const std::shared_ptr<TextureSource>* texture) override;
  void SetClip(const IntRect* clip) override;
  bool ReadPixels(Bitmap& out) override;

 protected:
  void Present() override;

 private:
  // SDL queues its drawing; it must land before we write pixels ourselves.
  void FlushSdl();
  // Target pixels [x0, x1) x [y0, y1) covered by `target`, cut by the clip; false when empty.
  bool Covered(const Rect& target, int& x0, int& y0, int& x1, int& y1) const;
  // Fills the pixels whose centres lie in the triangle (shared edges are filled once).
  void FillTriangle(Vec2 a, Vec2 b, Vec2 c, std::uint32_t argb, std::uint32_t alpha);

  bool m_sdlPending = false;
  bool m_clipped = false;
  IntRect m_clip;
};

}  // namespace engine

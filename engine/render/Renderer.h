#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteFlip : std::uint8_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };
// How DrawTexture puts texels on the frame: over it, or added to it (a hit flash).
enum class TextureBlend : std::uint8_t { Over = 0, Add = 1 };

// One corner of a triangle: position in target pixels (y down), colour that
// multiplies the texture, texture coordinates 0..1 across the whole texture.
struct RenderVertex {
  Vec2 position;
  Color color = Color::White();
  Vec2 uv;
};

// What every drawing backend offers. Target coordinates are pixels with the
// origin at the top-left corner and y down (the game-facing layers convert
// from y-up screen points). Colours are straight-alpha and blend over what is
// drawn. Textures come from TextureSources and are uploaded on first use.
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // True when a GPU draws; false for the software rasteriser.
  virtual bool Accelerated() const = 0;

  virtual void BeginFrame(Color clear) = 0;
  // `source` is a region of the texture in pixels; `tint` multiplies it.
  virtual void DrawTexture(const std::shared_ptr<TextureSource>& texture, const IntRect& source, const Rect& target,
                           Color tint, SpriteFlip flip = SpriteFlip::None) = 0;
  virtual void FillRect(const Rect& target, Color color) = 0;
  // Triangles as index triples into `vertices`; `texture` may be null for plain colour.
  virtual void DrawTriangles(std::span<const RenderVertex> vertices, std::span<const int> indices,
                             const std::shared_ptr<TextureSource>* texture) = 0;
  // Limits drawing to `clip` (target pixels); null lifts the limit.
  virtual void SetClip(const IntRect* clip) = 0;
  // Reads the frame drawn so far (call before EndFrame on a window).
  virtual bool ReadPixels(Bitmap& out) = 0;
  // Shows the frame on a window; finishes pending drawing on a software target.
  virtual void EndFrame() = 0;

  // Applies to the DrawTexture calls that follow; callers set Over back when done.
  void SetTextureBlend(TextureBlend blend) { m_textureBlend = blend; }
  TextureBlend CurrentTextureBlend() const { return m_textureBlend; }

  void DrawSprite(const Sprite& sprite, const Rect& target, Color tint = Color::White(),
                  SpriteFlip flip = SpriteFlip::None);
  // Rotated by `degrees` clockwise on screen about `pivot` (target pixels).
  void DrawSpriteRotated(const Sprite& sprite, const Rect& target, float degrees, Vec2 pivot, Color tint,
                         SpriteFlip flip = SpriteFlip::None);
  bool SavePng(const std::filesystem::path& path);

 private:
  TextureBlend m_textureBlend = TextureBlend::Over;
};

}  // namespace engine

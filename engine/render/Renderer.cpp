/*
 * The sprite helpers shared by the drawing backends, built on their virtual calls. Upright sprites
 * become a DrawTexture call, turned ones two textured triangles, and SavePng reads the frame back
 * through ReadPixels. Sprites that are not valid draw nothing.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

void Renderer::DrawSprite(const Sprite& sprite, const Rect& target, Color tint, SpriteFlip flip) {
  if (!sprite.Valid()) return;
  DrawTexture(sprite.texture, sprite.rect, target, tint, flip);
}

void Renderer::DrawSpriteRotated(const Sprite& sprite, const Rect& target, float degrees, Vec2 pivot, Color tint,
                                 SpriteFlip flip) {
  if (!sprite.Valid()) return;
  if (degrees == 0.f) {
    DrawTexture(sprite.texture, sprite.rect, target, tint, flip);
    return;
  }
  const float tw = static_cast<float>(sprite.texture->Width()), th = static_cast<float>(sprite.texture->Height());
  // Triangles take texture coordinates as shares of the whole texture: a region at x = 16, 32
  // wide, in a 64 pixel texture runs from 0.25 to 0.75.
  float u0 = static_cast<float>(sprite.rect.x) / tw, u1 = static_cast<float>(sprite.rect.x + sprite.rect.width) / tw;
  float v0 = static_cast<float>(sprite.rect.y) / th, v1 = static_cast<float>(sprite.rect.y + sprite.rect.height) / th;
  // Swapping the coordinates mirrors the picture while the corners stay where they are.
  if (static_cast<int>(flip) & static_cast<int>(SpriteFlip::Horizontal)) std::swap(u0, u1);
  if (static_cast<int>(flip) & static_cast<int>(SpriteFlip::Vertical)) std::swap(v0, v1);
  const float c = std::cos(degrees * Mathf::Deg2Rad), s = std::sin(degrees * Mathf::Deg2Rad);
  // With y down this turns clockwise: at 90 degrees an offset of (1, 0) becomes (0, 1), below the
  // pivot.
  auto rotate = [&](Vec2 p) {
    const Vec2 d = p - pivot;
    return Vec2{pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
  };
  const Vec2 tl = rotate(target.Min()), tr = rotate({target.x + target.width, target.y});
  const Vec2 br = rotate(target.Max()), bl = rotate({target.x, target.y + target.height});
  const RenderVertex quad[4] = {{tl, tint, {u0, v0}}, {tr, tint, {u1, v0}}, {br, tint, {u1, v1}}, {bl, tint, {u0, v1}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(quad, indices, &sprite.texture);
}

bool Renderer::SavePng(const std::filesystem::path& path) {
  Bitmap frame;
  if (!ReadPixels(frame)) return false;
  return frame.SavePng(path);
}

}  // namespace engine

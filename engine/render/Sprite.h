#pragma once
#include <memory>

#include "engine/core/Vec2.h"
#include "engine/render/Rect.h"
#include "engine/render/TextureSource.h"

namespace engine {

// Border widths in pixels of a sprite drawn nine-sliced (left, bottom, right, top).
struct SpriteBorder {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;
  constexpr bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  constexpr bool operator==(const SpriteBorder&) const = default;
};

// A picture to draw: a region of a texture source, cheap to copy. `pivot` is
// the point that sits on the object's position, in fractions of the region
// with y up (0.5, 0 = bottom centre). An empty Sprite draws as a plain
// rectangle in interface images and as nothing in sprite renderers.
struct Sprite {
  std::shared_ptr<TextureSource> texture;
  IntRect rect;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.f;
  SpriteBorder border;

  bool Valid() const { return texture != nullptr && !rect.Empty(); }
  // Size in world units at scale one.
  Vec2 WorldSize() const {
    return {static_cast<float>(rect.width) / pixelsPerUnit, static_cast<float>(rect.height) / pixelsPerUnit};
  }
  bool operator==(const Sprite& o) const { return texture == o.texture && rect == o.rect && pivot == o.pivot; }
};

}  // namespace engine

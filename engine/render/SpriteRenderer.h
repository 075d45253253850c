#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

// Draws a sprite at its object's position as a billboard facing the camera.
// Set the fields from game code at any time; the next frame draws them.
// Without a renderer nothing is drawn and the fields are plain data.
class SpriteRenderer : public Component, public WorldDrawable {
 public:
  Sprite sprite;
  Color color = Color::White();  // multiplies the sprite
  // 0..1: the sprite's own colours added over it once more, brightening it
  // in its own hue (a hit flash never turns it another colour).
  float flash = 0.f;
  bool flipX = false;            // mirrors about the pivot
  bool flipY = false;
  // Lower orders are drawn first (behind); equal orders from far to near.
  int sortingOrder = 0;
  // Size in world units; zero takes the sprite's own size. Multiplied by the object's scale.
  Vec2 size{0.f, 0.f};
  // Turn on screen, degrees counter-clockwise, about the pivot (arrows in flight).
  float screenRotation = 0.f;

  void SetSprite(const Sprite& s) { sprite = s; }
  Vec2 WorldSize() const;

  void OnEnable() override { RegisterDrawable(); }
  void OnDisable() override { UnregisterDrawable(); }

  int DrawOrder() const override { return sortingOrder; }
  Vec3 DrawPosition() const override;
  void DrawWorld(DrawContext& context) override;

 private:
  void DrawAt(DrawContext& context, const Rect& target, Vec2 anchor, Color tint, SpriteFlip flip);
};

}  // namespace engine

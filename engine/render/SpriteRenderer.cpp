/*
 * Projects an object's position through the camera and draws its sprite there as a rectangle sized
 * by depth. DrawWorld rejects what cannot be seen, works out the target rectangle from the pivot,
 * and hands it to DrawAt once, or twice while flashing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawContext.h"

namespace engine {

Vec2 SpriteRenderer::WorldSize() const {
  const Vec2 base = (size.x > 0.f || size.y > 0.f) ? size : sprite.WorldSize();
  const Vec3 scale = GetTransform().LossyScale();
  return {base.x * scale.x, base.y * scale.y};
}

Vec3 SpriteRenderer::DrawPosition() const { return GetTransform().Position(); }

void SpriteRenderer::DrawWorld(DrawContext& context) {
  if (!context.camera || !sprite.Valid() || color.a <= 0.f) return;
  const Vec3 c = context.camera->ToCameraSpace(GetTransform().Position());
  if (c.z < context.camera->nearClip || c.z > context.camera->farClip) return;
  const Vec2 anchor = context.camera->CameraToTarget(c);
  const float ppu = context.camera->PixelsPerUnitAt(c.z);
  const Vec2 world = WorldSize();
  const float w = world.x * ppu, h = world.y * ppu;
  if (w <= 0.f || h <= 0.f) return;
  const float pivotX = flipX ? 1.f - sprite.pivot.x : sprite.pivot.x;
  const float pivotY = flipY ? 1.f - sprite.pivot.y : sprite.pivot.y;
  // The pivot counts y upwards and the target downwards, hence 1 - pivotY: with pivot y 0 and h 80
  // the top edge lies 80 above the anchor.
  const Rect target{anchor.x - pivotX * w, anchor.y - (1.f - pivotY) * h, w, h};
  // A turned sprite can reach outside its unturned box, so only unrotated ones are culled by it.
  if (screenRotation == 0.f &&
      (target.x > context.width || target.y > context.height || target.x + w < 0.f || target.y + h < 0.f)) {
    return;
  }
  const SpriteFlip flip = static_cast<SpriteFlip>((flipX ? 1 : 0) | (flipY ? 2 : 0));
  DrawAt(context, target, anchor, color, flip);
  if (flash > 0.f) {
    const float k = flash > 1.f ? 1.f : flash;
    context.renderer.SetTextureBlend(TextureBlend::Add);
    DrawAt(context, target, anchor, {color.r * k, color.g * k, color.b * k, color.a}, flip);
    // The blend mode is renderer state and would leak into later draws if not put back.
    context.renderer.SetTextureBlend(TextureBlend::Over);
  }
}

void SpriteRenderer::DrawAt(DrawContext& context, const Rect& target, Vec2 anchor, Color tint, SpriteFlip flip) {
  if (screenRotation != 0.f) {
    context.renderer.DrawSpriteRotated(sprite, target, -screenRotation, anchor, tint, flip);
  } else {
    context.renderer.DrawSprite(sprite, target, tint, flip);
  }
}

}  // namespace engine

/*
 * Pushes a clamped fill amount to the disc and switches the frame's colour as the fill reaches or
 * leaves 1. Start must read the frame's own colour before ApplyFill may overwrite it, so until
 * then only the disc is updated.
 */
#include "game/effects/FillAreaFX.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/GroundShapeRenderer.h"

namespace game {

void FillAreaFX::Start() {
  if (!fillSprite) engine::Log::Error("Cannot find shader property", &GetGameObject());
  if (const engine::GroundShapeRenderer* frame = frameFX.Get()) startColor = frame->color;
  started = true;
  ApplyFill();
}

void FillAreaFX::SetFillAmount(float value) {
  fillAmount = std::clamp(value, 0.f, 1.f);
  ApplyFill();
}

void FillAreaFX::SetFillColor(engine::Color color) {
  if (engine::GroundShapeRenderer* fill = fillSprite.Get()) fill->color = color;
}

void FillAreaFX::ApplyFill() {
  if (engine::GroundShapeRenderer* fill = fillSprite.Get()) fill->fillAmount = fillAmount;
  engine::GroundShapeRenderer* frame = frameFX.Get();
  if (!frame || !started) return;
  if (fillAmount >= 1.f) {
    frame->color = frameFXFilledColor;
    colorChanged = true;
  } else if (colorChanged) {
    // Runs once per drop from full; other partial fills leave the frame's colour alone.
    frame->color = startColor;
    colorChanged = false;
  }
}

}  // namespace game

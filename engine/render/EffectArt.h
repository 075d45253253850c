#pragma once
#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class EffectShape { Arrow, Shell, Fireball, BlastRing, FireWave, HealSparkle, DeathPuff, SpawnRing };

// Pictures of projectiles and effects, drawn in code and cached per frame of
// their short animation. Projectiles point along +x (turn them with the
// sprite renderer's screenRotation); rings and puffs grow with the frame.
class EffectArt {
 public:
  // Frames of the shape's animation (1 for still pictures).
  static int FrameCount(EffectShape shape);
  // Frame `frame` (wrapped into range) of the shape, in its usual colours.
  static Sprite Get(EffectShape shape, int frame = 0);
  // The same with the main colour replaced (a blue spawn ring for one side...).
  static Sprite Get(EffectShape shape, int frame, Color main);
  // Draws every frame of every shape in its usual colours now, so that a
  // battle does not stall on drawing a picture the first time it shows one.
  // Later calls find them cached and cost little.
  static void PrepareAll();
  // The frame shown `seconds` into an effect that plays its frames over `duration`.
  static int FrameAt(EffectShape shape, float seconds, float duration);
  static Color DefaultColor(EffectShape shape);
  static const char* Name(EffectShape shape);
};

}  // namespace engine

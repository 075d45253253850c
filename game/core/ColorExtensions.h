/*
 * Forwards to the colour's own WithAlpha, leaving the caller's colour unchanged.
 */
#pragma once
#include "engine/core/Color.h"

namespace game {

class ColorExtensions {
 public:
  static engine::Color SetAlpha(engine::Color c, float alpha) { return c.WithAlpha(alpha); }
};

}  // namespace game

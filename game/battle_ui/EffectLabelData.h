#pragma once
#include <string>

#include "engine/render/Sprite.h"

namespace game {

// What the effect icons and labels show of a granted supplemental effect; the
// listener that relays the effect channel fills it from the effect.
struct EffectLabelData {
  engine::Sprite icon;
  std::string naming;
  std::string description;
  float duration = 0.f;  // seconds the effect lasts
  bool oneTime = false;  // applied at once: its icon stays
};

}  // namespace game

#pragma once
#include <cstdint>

#include "game/effects/LuckyBlockEffect.h"

namespace game {

// Damages every unit on `attackable` within `range`, whatever its side: the
// capturer's own units standing by are hit too.
class Lb_ExplosionEffect : public LuckyBlockEffect {
 public:
  std::uint32_t attackable = 0;
  float range = 3.f;
  float damage = 40.f;

  const char* Kind() const override { return "explosion"; }

 protected:
  void OverridablePerform(Faction& faction) override;
};

}  // namespace game

#pragma once
#include "game/effects/LuckyBlockEffect.h"

namespace game {

// Gold for the faction: a whole number from min to max - 1 (min when they are equal).
class Lb_ManaGiving : public LuckyBlockEffect {
 public:
  int min = 5;
  int max = 10;

  const char* Kind() const override { return "gold"; }
  // Swaps min and max for good when max < min.
  int DrawAmount();

 protected:
  void OverridablePerform(Faction& faction) override;
};

}  // namespace game

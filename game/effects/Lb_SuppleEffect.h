#pragma once
#include <memory>

#include "game/effects/LuckyBlockEffect.h"

namespace game {

class SupplementalEffect;
class SuppleEvent;

// A buff on every unit of the faction; the bot's buffs are also raised on `eEvent`.
class Lb_SuppleEffect : public LuckyBlockEffect {
 public:
  std::shared_ptr<SupplementalEffect> effect;
  std::shared_ptr<SuppleEvent> eEvent;

  const char* Kind() const override { return "buff"; }

 protected:
  void OverridablePerform(Faction& faction) override;
};

}  // namespace game

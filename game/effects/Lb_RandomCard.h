#pragma once
#include <vector>

#include "engine/core/Vec3.h"
#include "game/core/UnitCard.h"
#include "game/effects/LuckyBlockEffect.h"

namespace game {

// One free unit, of a card drawn from `cards`, summoned where the block stood.
class Lb_RandomCard : public LuckyBlockEffect {
 public:
  using Summon = void (*)(const UnitCardPtr& card, Faction& faction, engine::Vec3 position);

  std::vector<UnitCardPtr> cards;
  // The one path from a card to a unit; the content that builds the effect hands it in.
  Summon summon = nullptr;

  const char* Kind() const override { return "unit"; }

 protected:
  void OverridablePerform(Faction& faction) override;
};

}  // namespace game

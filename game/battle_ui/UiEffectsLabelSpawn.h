#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/battle_ui/EffectLabelData.h"

namespace game {

class UiEffectsLabel;

// Makes an effect label at its own place when an effect is granted.
class UiEffectsLabelSpawn : public engine::Component {
 public:
  engine::Template labelTemplate;  // carries a UiEffectsLabel

  UiEffectsLabel* SpawnLabel(const EffectLabelData& effect);
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/battle_ui/EffectLabelData.h"

namespace game {

class UiEffectsLabel;

// Makes an effect label at its own place when an effect is granted; a new
// label takes the place of one still shown, so two never lie over each other.
class UiEffectsLabelSpawn : public engine::Component {
 public:
  engine::Template labelTemplate;  // carries a UiEffectsLabel

  UiEffectsLabel* SpawnLabel(const EffectLabelData& effect);

 private:
  void RemoveShownLabels();
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/battle_ui/EffectLabelData.h"

namespace game {

class UiEffectsIcon;

// The row of effect icons: one per granted effect, made from the template.
class UiEffectsPanel : public engine::Component {
 public:
  engine::Template effectTemplate;  // carries a UiEffectsIcon

  UiEffectsIcon* SpawnIcon(const EffectLabelData& effect);
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/battle_ui/EffectLabelData.h"

namespace game {

class UiEffectsIcon;

// The row of effect icons: one per granted effect, made from the template.
// With maxIcons set, a new icon past that many replaces the oldest, so the
// row keeps to the room it has.
class UiEffectsPanel : public engine::Component {
 public:
  engine::Template effectTemplate;  // carries a UiEffectsIcon
  int maxIcons = 0;                 // 0: no limit

  UiEffectsIcon* SpawnIcon(const EffectLabelData& effect);
  int IconCount() const;

 private:
  void RemoveOldestIcon();
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/battle_ui/EffectLabelData.h"

namespace game {

class UiSpriteContainer;
class UiValueContainer;

// A short-lived label naming a granted effect and what it does.
class UiEffectsLabel : public engine::Component {
 public:
  static constexpr float LifeSeconds = 2.5f;

  engine::Ref<UiSpriteContainer> unitLogoContainer;
  engine::Ref<UiValueContainer> namingContainer;
  engine::Ref<UiValueContainer> descriptionContainer;

  void Initialize(const EffectLabelData& effect);

 private:
  engine::Routine RemoveLater();
};

}  // namespace game

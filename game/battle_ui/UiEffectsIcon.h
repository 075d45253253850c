#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/battle_ui/EffectLabelData.h"

namespace game {

class UiImageFillContainer;
class UiSpriteContainer;

// An effect's icon: a lasting effect's fill empties over its duration and the
// icon goes half a second after; a one-time effect's icon stays.
class UiEffectsIcon : public engine::Component {
 public:
  static constexpr float RemoveAfterSeconds = 0.5f;

  engine::Ref<UiSpriteContainer> unitLogoContainer;
  engine::Ref<UiImageFillContainer> timeDelay;

  void Initialize(const EffectLabelData& effect);

 private:
  engine::Routine RunDown(float duration);
  void SetFill(float value);
};

}  // namespace game

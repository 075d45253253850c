#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle_ui/EffectLabelData.h"
#include "game/core/IGameEventListener.h"

namespace game {

class SuppleEvent;
class SupplementalEffect;
class UiEffectsLabelSpawn;
class UiEffectsPanel;

// Listens to the supplemental-effect channel while enabled and shows each
// granted effect as an icon in the panel and a short label.
class UiEffectsRelay : public engine::Component, public IGameEventListener<std::shared_ptr<SupplementalEffect>> {
 public:
  engine::Ref<UiEffectsPanel> panel;
  engine::Ref<UiEffectsLabelSpawn> labelSpawn;

  void SetChannel(std::shared_ptr<SuppleEvent> channel);
  void OnEnable() override;
  void OnDisable() override;
  void OnEventRaised(const std::shared_ptr<SupplementalEffect>& effect) override;

  static EffectLabelData LabelDataOf(const SupplementalEffect& effect);

 private:
  std::shared_ptr<SuppleEvent> m_channel;  // channels live for the whole process
};

}  // namespace game

/*
 * Passes granted effects from a channel to the icon panel and the label spawner. Being registered
 * follows being enabled, and SetChannel keeps that true when the channel is swapped.
 */
#include "game/battle_ui/UiEffectsRelay.h"

#include "game/battle_ui/UiEffectsLabelSpawn.h"
#include "game/battle_ui/UiEffectsPanel.h"
#include "game/effects/SuppleEvent.h"
#include "game/effects/SupplementalEffect.h"

namespace game {

// Leaves the old channel before the pointer is replaced. While the component is inactive it only
// stores the channel, and OnEnable registers later; registering here as well would do it twice.
void UiEffectsRelay::SetChannel(std::shared_ptr<SuppleEvent> channel) {
  if (m_channel && IsActiveAndEnabled()) m_channel->UnregisterListener(*this);
  m_channel = std::move(channel);
  if (m_channel && IsActiveAndEnabled()) m_channel->RegisterListener(*this);
}

void UiEffectsRelay::OnEnable() {
  if (m_channel) m_channel->RegisterListener(*this);
}

void UiEffectsRelay::OnDisable() {
  if (m_channel) m_channel->UnregisterListener(*this);
}

EffectLabelData UiEffectsRelay::LabelDataOf(const SupplementalEffect& effect) {
  EffectLabelData data;
  data.icon = effect.icon;
  data.naming = effect.naming;
  data.description = effect.description;
  data.duration = effect.duration;
  data.oneTime = effect.oneTime;
  return data;
}

// A null effect is ignored. The panel and the label spawner are each optional and get the same
// data.
void UiEffectsRelay::OnEventRaised(const std::shared_ptr<SupplementalEffect>& effect) {
  if (!effect) return;
  const EffectLabelData data = LabelDataOf(*effect);
  if (UiEffectsPanel* icons = panel.Get()) icons->SpawnIcon(data);
  if (UiEffectsLabelSpawn* labels = labelSpawn.Get()) labels->SpawnLabel(data);
}

}  // namespace game

#include "game/battle_ui/UiEffectsLabelSpawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle_ui/UiEffectsLabel.h"

namespace game {

UiEffectsLabel* UiEffectsLabelSpawn::SpawnLabel(const EffectLabelData& effect) {
  engine::GameObject& object = engine::GameObject::Instantiate(labelTemplate, &GetGameObject().GetTransform());
  auto* label = object.GetComponent<UiEffectsLabel>();
  if (!label) {
    engine::Log::Error("An effect label template without UiEffectsLabel", &object);
    return nullptr;
  }
  label->Initialize(effect);
  return label;
}

}  // namespace game

#include "game/battle_ui/UiEffectsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle_ui/UiEffectsIcon.h"

namespace game {

UiEffectsIcon* UiEffectsPanel::SpawnIcon(const EffectLabelData& effect) {
  engine::GameObject& object = engine::GameObject::Instantiate(effectTemplate, &GetGameObject().GetTransform());
  auto* icon = object.GetComponent<UiEffectsIcon>();
  if (!icon) {
    engine::Log::Error("An effect icon template without UiEffectsIcon", &object);
    return nullptr;
  }
  icon->Initialize(effect);
  return icon;
}

}  // namespace game

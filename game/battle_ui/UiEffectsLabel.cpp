/*
 * Writes an effect's icon, name and description into whichever containers are set, then starts a
 * timed routine that destroys the label's own object. The label thus ends its own life, and its
 * creator need not keep track of it.
 */
#include "game/battle_ui/UiEffectsLabel.h"

#include "engine/core/GameObject.h"
#include "game/battle_ui/UiSpriteContainer.h"
#include "game/core/UiValueContainer.h"

namespace game {

void UiEffectsLabel::Initialize(const EffectLabelData& effect) {
  if (UiSpriteContainer* logo = unitLogoContainer.Get()) logo->SetSprite(effect.icon);
  if (UiValueContainer* name = namingContainer.Get()) name->SetValue(effect.naming);
  if (UiValueContainer* text = descriptionContainer.Get()) text->SetValue(effect.description);
  StartRoutine(RemoveLater());
}

engine::Routine UiEffectsLabel::RemoveLater() {
  co_await engine::Wait{LifeSeconds};
  engine::GameObject::Destroy(GetGameObject());
}

}  // namespace game

/*
 * Keeps a row of effect icons as children of this object, with the child list as the only record
 * of them. SpawnIcon makes room first, then creates and fills the new icon.
 */
#include "game/battle_ui/UiEffectsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/battle_ui/UiEffectsIcon.h"

namespace game {

// Leaves out icons already destroyed but still listed as children. SpawnIcon's loop relies on
// this: each removal must lower the count for the loop to end.
int UiEffectsPanel::IconCount() const {
  int count = 0;
  const engine::Transform& row = GetGameObject().GetTransform();
  for (std::size_t i = 0; i < row.ChildCount(); ++i) {
    if (!row.Child(i).GetGameObject().IsDestroyed()) ++count;
  }
  return count;
}

// Takes child order as age: the first child not yet destroyed goes.
void UiEffectsPanel::RemoveOldestIcon() {
  const engine::Transform& row = GetGameObject().GetTransform();
  for (std::size_t i = 0; i < row.ChildCount(); ++i) {
    engine::GameObject& icon = row.Child(i).GetGameObject();
    if (icon.IsDestroyed()) continue;
    engine::GameObject::Destroy(icon);
    return;
  }
}

UiEffectsIcon* UiEffectsPanel::SpawnIcon(const EffectLabelData& effect) {
  if (maxIcons > 0) {
    while (IconCount() >= maxIcons) RemoveOldestIcon();
  }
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

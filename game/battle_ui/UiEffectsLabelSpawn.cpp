/*
 * Keeps one effect label at a time as a child of this object, clearing the earlier ones before it
 * makes the next.
 */
#include "game/battle_ui/UiEffectsLabelSpawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/battle_ui/UiEffectsLabel.h"

namespace game {

UiEffectsLabel* UiEffectsLabelSpawn::SpawnLabel(const EffectLabelData& effect) {
  // This must come before Instantiate: the new label becomes a child of the same transform and
  // would otherwise be removed with the old ones.
  RemoveShownLabels();
  engine::GameObject& object = engine::GameObject::Instantiate(labelTemplate, &GetGameObject().GetTransform());
  auto* label = object.GetComponent<UiEffectsLabel>();
  if (!label) {
    engine::Log::Error("An effect label template without UiEffectsLabel", &object);
    return nullptr;
  }
  label->Initialize(effect);
  return label;
}

void UiEffectsLabelSpawn::RemoveShownLabels() {
  const engine::Transform& root = GetGameObject().GetTransform();
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    engine::GameObject& label = root.Child(i).GetGameObject();
    // A destroyed label can still be among the children, so it is passed over.
    if (!label.IsDestroyed()) engine::GameObject::Destroy(label);
  }
}

}  // namespace game

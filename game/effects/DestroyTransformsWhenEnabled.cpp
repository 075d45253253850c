/*
 * Destroys the listed transforms' objects, skipping refs already gone, and then this component, so
 * a later enabling has nothing to repeat.
 */
#include "game/effects/DestroyTransformsWhenEnabled.h"

#include "engine/core/GameObject.h"

namespace game {

void DestroyTransformsWhenEnabled::OnEnable() {
  for (const engine::Ref<engine::Transform>& transform : transforms) {
    if (engine::Transform* t = transform.Get()) engine::GameObject::Destroy(t->GetGameObject());
  }
  engine::GameObject::Destroy(*this);
}

}  // namespace game

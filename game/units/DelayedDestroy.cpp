/*
 * Destroys its object when the countdown ends or the component is disabled, whichever comes first;
 * both paths meet in DestroyObject().
 */
#include "game/units/DelayedDestroy.h"

#include "engine/core/GameObject.h"

namespace game {

DelayedDestroy& DelayedDestroy::Schedule(engine::GameObject& object, float seconds) {
  return object.AddComponent<DelayedDestroy>(seconds);
}

void DelayedDestroy::OnEnable() { StartRoutine(Countdown()); }

void DelayedDestroy::OnDisable() { DestroyObject(); }

engine::Routine DelayedDestroy::Countdown() {
  co_await engine::Wait{m_seconds};
  DestroyObject();
}

void DelayedDestroy::DestroyObject() {
  engine::GameObject& object = GetGameObject();
  // Destroying may disable the component and lead back here, so an object already destroyed is
  // left alone.
  if (!object.IsDestroyed()) engine::GameObject::Destroy(object);
}

}  // namespace game

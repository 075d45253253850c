/*
 * Starts a countdown routine on enabling that destroys the whole object, not just this component.
 */
#include "game/effects/DeathFXSelfDestructor.h"

#include "engine/core/GameObject.h"

namespace game {

void DeathFXSelfDestructor::OnEnable() { StartRoutine(Countdown()); }

engine::Routine DeathFXSelfDestructor::Countdown() {
  co_await engine::Wait{time};
  engine::GameObject::Destroy(GetGameObject());
}

}  // namespace game

/*
 * Runs one routine from Start that stops the particles, waits again and destroys the object;
 * without a ParticleEffect the object still goes after both waits.
 */
#include "game/effects/HealFXDestroyer.h"

#include "engine/core/GameObject.h"
#include "game/units/ParticleEffect.h"

namespace game {

void HealFXDestroyer::Start() { StartRoutine(FadeOut()); }

engine::Routine HealFXDestroyer::FadeOut() {
  co_await engine::Wait{duration};
  if (auto* particles = GetGameObject().GetComponent<ParticleEffect>()) particles->Stop();
  co_await engine::Wait{afterEndDestroy};
  engine::GameObject::Destroy(GetGameObject());
}

}  // namespace game

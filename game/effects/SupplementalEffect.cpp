#include "game/effects/SupplementalEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/effects/UnitEffectsLayer.h"
#include "game/units/DelayedDestroy.h"

namespace game {

engine::Routine SupplementalEffect::EffectOn(UnitEffectsLayer& s) {
  EffectApplication application;
  application.layer = s;
  AddFxOnUnit(application);
  EffectStarted(application);
  return Ticks(shared_from_this(), application);
}

void SupplementalEffect::AddFxOnUnit(EffectApplication& application) {
  UnitEffectsLayer* layer = application.layer.Get();
  if (!effectOnUnit || !layer) return;
  engine::Transform* parent = layer->GetTransform().Parent();
  engine::GameObject& visual = engine::GameObject::Instantiate(*effectOnUnit, layer->GetTransform().Position(),
                                                               engine::Quat::Identity(), parent);
  // Gone with the effect, and never back with a pooled unit's next life.
  DelayedDestroy::Schedule(visual, oneTime ? kOneTimeVisualSeconds : duration);
}

engine::Routine SupplementalEffect::Ticks(std::shared_ptr<SupplementalEffect> effect, EffectApplication application) {
  if (effect->oneTime) {
    effect->EffectTick(application);
    effect->EffectEnded(application);
    co_return;
  }
  const int ticks = std::max(effect->ticksByDuration, 1);
  const float step = effect->duration / static_cast<float>(ticks);
  for (int i = 0; i < ticks; ++i) {
    effect->EffectTick(application);
    co_await engine::Wait{step};
  }
  effect->EffectEnded(application);
}

}  // namespace game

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

// A member, not a static: clang 14 cannot build a free coroutine with the fuzzers' coverage.
engine::Routine SupplementalEffect::Ticks(std::shared_ptr<SupplementalEffect> keepAlive, EffectApplication application) {
  const int ticks = oneTime ? 1 : std::max(ticksByDuration, 1);
  const float step = duration / static_cast<float>(ticks);
  for (int i = 0; i < ticks; ++i) {
    EffectTick(application);
    if (!oneTime) co_await engine::Wait{step};  // a one-time effect ends in the frame it starts
  }
  EffectEnded(application);
  (void)keepAlive;  // the shared asset lives as long as any of its applications
}

}  // namespace game

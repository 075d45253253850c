/*
 * Connects a unit to the effects applied to it. Effects reach the unit's health through this
 * layer, and the getters read attack and movement figures from the unit's behaviour. Initialize
 * must come first, because without its references the getters answer 0 or null.
 */
#include "game/effects/UnitEffectsLayer.h"

#include "engine/core/GameObject.h"
#include "game/effects/SupplementalEffect.h"
#include "game/units/BaseAttack.h"
#include "game/units/Behaviour.h"
#include "game/units/Mover.h"
#include "game/units/Unit.h"

namespace game {

void UnitEffectsLayer::Initialize(Unit& u) {
  unit = u;
  // Taken once; a behaviour the unit gains later is not seen until Initialize runs again.
  behaviour = u.GetBehaviour();
}

void UnitEffectsLayer::AddEffect(const std::shared_ptr<SupplementalEffect>& effect) {
  if (!effect || !IsActiveAndEnabled()) return;  // a pooled unit takes no effects
  // EffectOn has already added the visual and called EffectStarted when it returns; only the ticks
  // are left for the routine.
  StartRoutine(effect->EffectOn(*this));
}

UnitHealth* UnitEffectsLayer::Health() const {
  const Unit* owner = unit.Get();
  return owner ? owner->Health() : nullptr;
}

float UnitEffectsLayer::AttackInterval() const {
  const Behaviour* b = behaviour.Get();
  const BaseAttack* attack = b ? b->AttackComponent() : nullptr;
  return attack ? attack->AttacksInterval() : 0.f;
}

float UnitEffectsLayer::AttackRange() const {
  const Behaviour* b = behaviour.Get();
  const BaseAttack* attack = b ? b->AttackComponent() : nullptr;
  return attack ? attack->AttackRange() : 0.f;
}

float UnitEffectsLayer::MoveSpeed() const {
  const Behaviour* b = behaviour.Get();
  // The mover is looked up on each call, so one added or removed later is respected.
  const Mover* mover = b ? b->GetGameObject().GetComponent<Mover>() : nullptr;
  return mover ? mover->MoveSpeed() : 0.f;
}

float UnitEffectsLayer::RotationSpeed() const {
  const Behaviour* b = behaviour.Get();
  const Mover* mover = b ? b->GetGameObject().GetComponent<Mover>() : nullptr;
  return mover ? mover->RotationSpeed() : 0.f;
}

}  // namespace game

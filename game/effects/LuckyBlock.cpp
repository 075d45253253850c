/*
 * Turns an opened block into a working effect: a slot selects a template, the template becomes an
 * object at the block's position, and the LuckyBlockEffect found on it acts on the faction. The
 * created object, not the block, carries the effect and is removed on a timer.
 */
#include "game/effects/LuckyBlock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/effects/LuckyBlockEffect.h"
#include "game/units/DelayedDestroy.h"

namespace game {

const std::shared_ptr<const engine::Template>& LuckyBlock::Slot(LuckyEffect slot) const {
  switch (slot) {
    case LuckyEffect::HealthBuff25:
      return healthBuff;
    case LuckyEffect::AttackBuff25:
      return attackBuff;
    case LuckyEffect::SpeedBuff25:
      return speedBuff;
    // Leaves the switch for the shared return, so a value outside the enum also yields damageBuff
    // and the function still returns a valid reference.
    case LuckyEffect::DamageBuff25:
      break;
  }
  return damageBuff;
}

const char* LuckyBlock::Perform(Faction& faction) {
  // The cast relies on the enum values running from 0 to 3 without gaps.
  return Perform(faction, static_cast<LuckyEffect>(engine::Random::Range(0, 4)));
}

const char* LuckyBlock::Perform(Faction& faction, LuckyEffect slot) {
  const std::shared_ptr<const engine::Template>& effectTemplate = Slot(slot);
  if (!effectTemplate) {
    engine::Log::Error("A lucky block's effect slot is empty", &GetGameObject());
    return nullptr;
  }
  engine::GameObject& object =
      engine::GameObject::Instantiate(*effectTemplate, GetTransform().Position(), engine::Quat::Identity(), nullptr);
  // Scheduled before the component check, so an object whose template lacks the effect is removed
  // too.
  DelayedDestroy::Schedule(object, LuckyBlockEffect::kFxLifetime);
  LuckyBlockEffect* effect = object.GetComponentInChildren<LuckyBlockEffect>();
  if (!effect) {
    engine::Log::Error("A lucky block's effect template has no LuckyBlockEffect", &object);
    return nullptr;
  }
  effect->Perform(faction);
  return effect->Kind();
}

}  // namespace game

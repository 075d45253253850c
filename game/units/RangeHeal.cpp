#include "game/units/RangeHeal.h"

#include "engine/core/GameObject.h"
#include "game/units/DelayedDestroy.h"
#include "game/units/LowHPTargetDetector.h"
#include "game/units/UnitFollowTransformHandler.h"

namespace game {

void RangeHeal::InitializeDetector() {
  targetType = TargetType::Allies;
  if (!unit) return;  // made per life, for an owner
  SetDetector(std::make_unique<LowHPTargetDetector>(*unit, TargetDetector::Setup::From(*this)));
}

void RangeHeal::Attack(float powerPercent) {
  (void)powerPercent;  // a heal always carries its full amount
  Unit* target = currentTarget.Get();
  if (!target) return;
  AttackSupport::Heal(*target, damage);
  ShowHealEffect(*target);
}

void RangeHeal::ShowHealEffect(Unit& target) {
  if (!healFXTemplate) return;
  UnitFollowTransformHandler* follow = target.FollowHandler();
  engine::Transform& anchor = follow ? follow->HandlerTransform() : target.UnitTransform();
  engine::GameObject& fx = engine::GameObject::Instantiate(*healFXTemplate, &anchor);
  // The effect rides on the target; it ends with its time or with the target's life.
  DelayedDestroy::Schedule(fx, fxDestroyDelay);
}

}  // namespace game

/*
 * Damages an area some time after the attack moment. OnAttackStageEntered() must run first, as it
 * stores the target's transform and layer; Attack() aims and emits the effect and starts
 * AreaDamage(), which waits and then damages the units found around the recorded point.
 */
#include "game/units/FirewaveAreaRangeAttack.h"

#include <span>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/units/AttackSupport.h"
#include "game/units/ParticleEffect.h"

namespace game {

void FirewaveAreaRangeAttack::Awake() { TakeFxTransform(); }

void FirewaveAreaRangeAttack::TakeFxTransform() {
  if (ParticleEffect* fx = firewaveFX.Get()) fxTransform = fx->GetTransform();
}

void FirewaveAreaRangeAttack::OnAttackStageEntered() {
  Unit* target = currentTarget.Get();
  if (!target) {
    currentTargetTransform = nullptr;
    return;
  }
  currentTargetTransform = target->UnitTransform();
  // Becomes the overlap query's mask, so the blast looks for colliders on the target's layer and
  // no others.
  enemyLayer = engine::LayerBit(target->GetGameObject().Layer());
}

void FirewaveAreaRangeAttack::Attack(float powerPercent) {
  (void)powerPercent;  // ranged hits always carry the full damage
  const engine::Transform* target = currentTargetTransform.Get();
  if (!target) return;
  const engine::Vec3 position = target->Position();
  if (!fxTransform) TakeFxTransform();  // an effect assigned after creation
  if (engine::Transform* fx = fxTransform.Get()) fx->LookAt(position);
  if (ParticleEffect* fx = firewaveFX.Get()) fx->Emit(fxCount);
  // The position is passed by value: a target that walks off during delayDamage can escape the
  // blast.
  StartRoutine(AreaDamage(position));
}

engine::Routine FirewaveAreaRangeAttack::AreaDamage(engine::Vec3 position) {
  co_await engine::Wait{delayDamage};
  engine::PhysicsWorld* physics = AttackSupport::Physics(GetGameObject());
  if (!physics) co_return;
  const int found =
      physics->OverlapSphereInto(position, damageAreaRadius, std::span<engine::Collider*>(overlapColliders), enemyLayer,
                                 engine::TriggerQuery::Ignore);
  for (int i = 0; i < found; ++i) {
    // Colliders that belong to no unit are skipped.
    if (Unit* victim = AttackSupport::UnitOf(*overlapColliders[static_cast<std::size_t>(i)])) {
      AttackSupport::Damage(*victim, damage, unit.Get());
    }
  }
}

}  // namespace game

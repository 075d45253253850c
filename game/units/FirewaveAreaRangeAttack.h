#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "engine/physics/LayerMask.h"
#include "game/units/BaseAttack.h"

namespace engine {
class Collider;
}

namespace game {

class ParticleEffect;

// Sends a wave of fire at the target: the effect turns to the target and
// emits fxCount particles, and delayDamage seconds later every unit within
// damageAreaRadius of where the target stood at the hit takes the full damage
// — but only units on the layer the target had when the attack cycle began,
// and at most as many as overlapColliders holds.
class FirewaveAreaRangeAttack : public BaseAttack {
 public:
  static constexpr int kDefaultOverlapCapacity = 16;

  float damageAreaRadius = 1.f;
  int fxCount = 1;
  float delayDamage = 0.2f;
  engine::Ref<ParticleEffect> firewaveFX;  // authored
  std::vector<engine::Collider*> overlapColliders =
      std::vector<engine::Collider*>(kDefaultOverlapCapacity);  // authored size
  engine::LayerMask enemyLayer = 0;
  engine::Ref<engine::Transform> fxTransform;
  engine::Ref<engine::Transform> currentTargetTransform;

  void Awake() override;
  void OnAttackStageEntered() override;
  using BaseAttack::Attack;
  void Attack(float powerPercent) override;

 private:
  void TakeFxTransform();
  engine::Routine AreaDamage(engine::Vec3 position);
};

}  // namespace game

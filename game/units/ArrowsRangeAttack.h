#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/units/AttackSupport.h"
#include "game/units/BaseAttack.h"

namespace game {

// Shoots an arrow from startPosition in an arc to where the target stands at
// the launch; the target takes the full damage when the arrow lands
// (ShellsSystem::ArrowsDuration later), wherever it has gone meanwhile.
class ArrowsRangeAttack : public BaseAttack {
 public:
  engine::Ref<engine::Transform> startPosition;  // the attack's own position when unset
  EffectTemplate arrowTemplate;                  // the arrow's picture is its first child

  using BaseAttack::Attack;
  void Attack(float powerPercent) override;
};

}  // namespace game

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class Unit;

// A fireball in flight: every frame it moves towards its target's shells point
// at moveSpeed and looks at it; on arrival it deals `damage` to that target,
// credited to the caster, and is gone. A target that died meanwhile is still
// flown to and takes nothing; a target whose object is gone ends the fireball
// without a hit. It never hits anyone else on the way.
class Fireball : public engine::Component {
 public:
  engine::Ref<Unit> enemyUnit;
  engine::Ref<engine::Transform> enemyTransform;  // the target's shells point
  engine::Ref<engine::Transform> tr;
  float moveSpeed = 0.f;  // units per second
  float damage = 0.f;
  engine::Ref<Unit> caster;  // credited with the hit; may be null

  void Init(Unit& target, float flySpeedInSec, float damageValue, Unit* attacker = nullptr);

  void Awake() override { tr = GetTransform(); }
  void Update() override;

 private:
  void Arrive();
  void Vanish();
};

}  // namespace game

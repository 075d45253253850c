#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// What a faction needs of a unit it registers: the transform it is keyed by and
// the player's strategy orders. The unit component derives from it, so the
// faction works with units without knowing how they fight.
class FactionUnit : public engine::Component {
 public:
  // The key of the faction's registry: the unit object's own transform unless
  // set otherwise. Asked for every target candidate: an unset one reads no handle.
  engine::Transform& UnitTransform();
  const engine::Transform& UnitTransform() const { return m_unitTransform ? *m_unitTransform : GetTransform(); }
  void SetUnitTransform(engine::Transform* transform) { m_unitTransform = transform; }

  // The player's attack and defence orders, passed on to the unit's behaviour.
  virtual void OnStrategyAttack() {}
  virtual void OnDefenceAttack() {}

 private:
  engine::Ref<engine::Transform> m_unitTransform;
};

}  // namespace game

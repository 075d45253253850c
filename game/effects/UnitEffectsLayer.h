#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Behaviour;
class SupplementalEffect;
class Unit;
class UnitHealth;

// The unit's receiver of supplemental effects. Lives on the unit object, so
// the effects it runs stop when the unit goes back to its pool.
class UnitEffectsLayer : public engine::Component {
 public:
  engine::Ref<Unit> unit;
  engine::Ref<Behaviour> behaviour;

  void Initialize(Unit& u);
  // Applies the effect to this unit and runs its ticks on this component.
  void AddEffect(const std::shared_ptr<SupplementalEffect>& effect);

  UnitHealth* Health() const;
  float AttackInterval() const;
  float AttackRange() const;
  float MoveSpeed() const;
  float RotationSpeed() const;
};

}  // namespace game

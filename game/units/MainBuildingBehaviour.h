#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/units/Behaviour.h"

namespace game {

class Unit;

// A faction's main building: a unit that never moves and whose fall loses the
// match for its faction. Registers itself as the faction's MainBuilding.
class MainBuildingBehaviour : public Behaviour {
 public:
  engine::Ref<engine::Transform> applyGoldPoint;  // where miners deliver gold

  engine::Transform* ApplyGoldPoint() const { return applyGoldPoint.Get(); }

  engine::Transform* GoldDeliveryPoint() const override { return ApplyGoldPoint(); }

  void InitializeOverridable() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDied(Unit* from);

  engine::EventConnection m_diedConnection;
};

}  // namespace game

#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "game/units/Behaviour.h"

namespace game {

class Faction;
class Unit;

// A mine on an ore deposit: while it stands it pays its faction MineTickIncome
// gold every MineTickIncome seconds (the one field gives both). Its fall is
// told through MineDestroyed, which the scene wires to the spawn zones.
class MineBuildingBehaviour : public Behaviour {
 public:
  // Set by the template's builder, above this module: frees the deposit.
  std::function<void(Faction&, engine::Vec3)> MineDestroyed;

  void InitializeOverridable() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine PaymentLoop();
  void PayOnce();
  void OnDied(Unit* from);

  engine::RoutineHandle m_payments;
  engine::EventConnection m_diedConnection;
};

}  // namespace game

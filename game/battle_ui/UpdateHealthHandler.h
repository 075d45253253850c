#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class Faction;
class UiPlayerStatus;
class UnitHealth;

// Keeps a versus line's health bar on its faction's main building. The
// subscription ends with the handler.
class UpdateHealthHandler {
 public:
  UpdateHealthHandler(Faction& faction, UiPlayerStatus& status);
  UpdateHealthHandler(const UpdateHealthHandler&) = delete;
  UpdateHealthHandler& operator=(const UpdateHealthHandler&) = delete;

  void UpdateHealth(float health);
  engine::Ref<Faction> statusFaction;
  engine::Ref<UiPlayerStatus> status;

 private:
  UnitHealth* BuildingHealth() const;

  engine::EventConnection m_healthChanged;
};

}  // namespace game

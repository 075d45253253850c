/*
 * Pays the owner's faction from a looping routine for as long as the mine stands.
 * InitializeOverridable starts the loop, each round waits and then calls PayOnce, and the death
 * event connected in OnEnable stops it, reports the mine's position and starts the death
 * animation.
 */
#include "game/units/MineBuildingBehaviour.h"

#include "game/economy/EconomicsHandler.h"
#include "game/match/Faction.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitHealth.h"

namespace game {

void MineBuildingBehaviour::InitializeOverridable() {
  // Initializing again must not leave two loops paying side by side.
  m_payments.Stop();
  m_payments = StartRoutine(PaymentLoop());
}

void MineBuildingBehaviour::OnEnable() {
  Unit* owner = UnitContainer();
  UnitHealth* health = owner ? owner->Health() : nullptr;
  if (health) m_diedConnection = health->OnDiedFromUnit.Connect([this](Unit* from) { OnDied(from); });
}

void MineBuildingBehaviour::OnDisable() { m_diedConnection.Disconnect(); }

engine::Routine MineBuildingBehaviour::PaymentLoop() {
  for (;;) {
    Unit* owner = UnitContainer();
    const Faction* faction = owner ? owner->GetFaction() : nullptr;
    if (!faction) co_return;
    // The wait comes before the payment: with MineTickIncome 5 the first 5 gold are due after 5
    // seconds, not at once.
    co_await engine::Wait{static_cast<float>(faction->MineTickIncome)};
    PayOnce();
  }
}

void MineBuildingBehaviour::PayOnce() {
  Unit* owner = UnitContainer();
  Faction* faction = owner ? owner->GetFaction() : nullptr;
  if (!faction) return;
  const int paid = EconomicsHandler::TryAdd(faction->MineTickIncome, *faction, GoldSource::Mines);
  // Announces the amount TryAdd reports, not the income asked for.
  if (paid > 0) faction->GoldGainedAt.Raise(paid, owner->UnitTransform().Position());
}

void MineBuildingBehaviour::OnDied(Unit*) {
  m_payments.Stop();  // a fallen mine pays nothing more
  Unit* owner = UnitContainer();
  Faction* faction = owner ? owner->GetFaction() : nullptr;
  // Calling an empty std::function throws, hence the test.
  if (faction && MineDestroyed) MineDestroyed(*faction, owner->UnitTransform().Position());
  // The death sequence takes the ruin back to its pool.
  if (owner && owner->model) {
    if (auto* animator = owner->model->GetGameObject().GetComponent<UnitAnimator>()) animator->PlayDeathAnimation();
  }
}

}  // namespace game

/*
 * Rewards the killer's faction with gold. Start ties PayBounty to the death event of the unit's
 * health, and the payment goes through EconomicsHandler.
 */
#include "game/units/NeutralUnitBehaviour.h"

#include "game/economy/EconomicsHandler.h"
#include "game/match/Faction.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"

namespace game {

void NeutralUnitBehaviour::Start() {
  Unit* owner = UnitContainer();
  UnitHealth* health = owner ? owner->Health() : nullptr;
  // A second connection would pay the bounty twice for one death.
  if (health && !m_bountyConnection.Connected()) {
    m_bountyConnection = health->OnDiedFromUnit.Connect([this](Unit* killer) { PayBounty(killer); });
  }
}

void NeutralUnitBehaviour::PayBounty(Unit* killer) {
  Faction* faction = killer ? killer->GetFaction() : nullptr;
  if (!faction || goldFromKill <= 0) return;
  const int paid = EconomicsHandler::TryAdd(goldFromKill, *faction, GoldSource::Bounty);
  Unit* owner = UnitContainer();
  // The event carries the amount TryAdd reports, not goldFromKill, and is skipped when nothing was
  // paid.
  if (paid > 0 && owner) faction->GoldGainedAt.Raise(paid, owner->UnitTransform().Position());
}

}  // namespace game

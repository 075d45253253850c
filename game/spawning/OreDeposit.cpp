/*
 * Enabling registers the deposit, creating the zone system if needed; disabling uses only an
 * existing system, so teardown does not create a new one.
 */
#include "game/spawning/OreDeposit.h"

#include "game/spawning/SpawnZoneSystem.h"

namespace game {

bool OreDeposit::IsAvailableForBuilding() const {
  if (IsMineBuiltOrBuilding) return false;
  const OreDeposit* required = requiresToSpawn.Get();
  return !required || required->IsMineBuilt;
}

void OreDeposit::OnEnable() { SpawnZoneSystem::GetOrCreate().RegisterOreDeposit(*this); }

void OreDeposit::OnDisable() {
  if (SpawnZoneSystem* system = SpawnZoneSystem::Instance()) system->UnregisterOreDeposit(*this);
}

}  // namespace game

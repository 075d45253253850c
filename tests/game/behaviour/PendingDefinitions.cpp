// BaseAttack::Initialize as the attack classes will define it, for the stand-in
// attack of this folder until their sources land on main. Delete this file once
// they do; the tests run unchanged on the real one.
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/profile/PlayerCardsData.h"
#include "game/units/BaseAttack.h"
#include "game/units/Unit.h"

namespace game {

void BaseAttack::Initialize(Unit& unitOwner, GameSettings&) {
  unit = unitOwner;
  const std::string& key = unitOwner.UnitKeyWord();
  const UnitCard* card = unitOwner.CardReference().get();
  damage = card ? PlayerCardsData::GetUnitDamage(*card) : 0.f;
  range = SettingsLoader::Parameters().GetValue(key + "_attackRange");
  attacksInterval = SettingsLoader::Parameters().GetValue(key + "_attackDuration");
  enemyDetectionRadius = SettingsLoader::Parameters().GetValue(key + "_viewRange");
  InitializeDetector();
  InitializeOverridable();
}

}  // namespace game

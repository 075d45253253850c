#include "game/units/BaseAttack.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameSettings.h"
#include "game/core/SettingsLoader.h"
#include "game/core/UnitsSettings.h"
#include "game/profile/PlayerCardsData.h"
#include "game/units/ClosestTargetDetector.h"

namespace game {
namespace {

const UnitsSettings& ParametersOf(const GameSettings& settings) {
  return settings.ParameterValues ? *settings.ParameterValues : SettingsLoader::Parameters();
}

}  // namespace

void BaseAttack::Initialize(Unit& unitOwner, GameSettings& settings) {
  unit = unitOwner;
  const UnitCard* card = unitOwner.CardReference().get();
  if (card) {
    damage = PlayerCardsData::GetUnitDamage(*card);
  } else {
    engine::Log::Error("Attack of a unit without a card deals no damage", &GetGameObject());
    damage = 0.f;
  }
  const UnitsSettings& table = ParametersOf(settings);
  const std::string& key = unitOwner.UnitKeyWord();
  range = table.GetValue(key + "_attackRange", &GetGameObject());
  attacksInterval = table.GetValue(key + "_attackDuration", &GetGameObject());
  enemyDetectionRadius = table.GetValue(key + "_viewRange", &GetGameObject());
  InitializeDetector();
  InitializeOverridable();
}

void BaseAttack::InitializeDetector() {
  targetType = TargetType::Enemies;
  if (!unit) return;  // made per life, for an owner
  SetDetector(std::make_unique<ClosestTargetDetector>(*unit, TargetDetector::Setup::From(*this)));
}

engine::Vec3 BaseAttack::OwnerPosition() const {
  if (Unit* owner = unit.Get()) return owner->UnitTransform().Position();
  return GetTransform().Position();
}

engine::Vec3 BaseAttack::LaunchPosition(const engine::Ref<engine::Transform>& launchPoint) const {
  if (const engine::Transform* point = launchPoint.Get()) return point->Position();
  return GetTransform().Position();
}

}  // namespace game

// Minimal definitions of the mover, attack base and detector base members this folder links against, until their own
// sources land on main. Delete this file once they do; the tests run unchanged on the real ones.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Quat.h"
#include "engine/core/Time.h"
#include "engine/nav/AvoidanceAgent.h"
#include "engine/nav/CharacterCollider.h"
#include "engine/nav/PathAgent.h"
#include "game/core/GameSettings.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/profile/PlayerCardsData.h"
#include "game/units/BaseAttack.h"
#include "game/units/Behaviour.h"
#include "game/units/Mover.h"
#include "game/units/TargetDetector.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"

namespace game {

// --- Mover ---
void Mover::Awake() {
  if (engine::Transform* parent = GetTransform().Parent()) {
    cc = parent->GetGameObject().GetComponent<engine::CharacterCollider>();
    rvo = parent->GetGameObject().GetComponent<engine::AvoidanceAgent>();
  }
  if (engine::PathAgent* agent = ai.Get()) agent->SetMaxSpeed(moveSpeed);
}

void Mover::Initialize(Unit& owner, engine::Transform& push) {
  unit = owner;
  transformToPush = push;
  moveSpeed = SettingsLoader::Parameters().GetValue(owner.UnitKeyWord() + "_movSpeed");
  if (engine::PathAgent* agent = ai.Get()) agent->SetMaxSpeed(moveSpeed);
  if (UnitHealth* health = owner.Health()) {
    m_deathConnection = health->OnDiedFromUnit.Connect([this](Unit* killer) { OnUnitDied(killer); });
  }
  if (!rotationTransform) rotationTransform = owner.model;
  SetHighRVOPriority();
}

void Mover::OnUnitDied(Unit*) {
  m_deathConnection.Disconnect();
  if (cc) cc->SetEnabled(false);
  if (ai) ai->SetEnabled(false);
  if (rvo) rvo->SetEnabled(false);
}

void Mover::SetDestination(engine::Vec3 targetPos) {
  if (engine::PathAgent* agent = ai.Get()) {
    agent->SetDestination(targetPos);
    agent->SearchPath();
  }
}

void Mover::Rotate(engine::Vec3 direction) {
  engine::Transform* t = rotationTransform.Get();
  const engine::Vec3 flat = direction.Flat();
  if (!t || flat.SqrLength() < 1e-12f || t->Forward() == direction) return;
  const engine::Quat goal = engine::Quat::LookRotation(flat);
  const float maxDegrees = rotationSpeed * engine::Time::DeltaTime() * 57.29578f;
  t->SetRotation(engine::Quat::RotateTowards(t->Rotation(), goal, maxDegrees));
}

void Mover::SetLowRVOPriority() {
  if (rvo) rvo->SetPriority(lowRVOPriority);
}
void Mover::SetHighRVOPriority() {
  if (rvo) rvo->SetPriority(highRvoPriority);
}
void Mover::DisableAstarMove() {
  if (ai) ai->SetEnabled(false);
}
void Mover::EnableAstarMove() {
  if (ai) ai->SetEnabled(true);
}
float Mover::MoveSpeed() const { return ai ? ai->MaxSpeed() : moveSpeed; }
void Mover::SetMoveSpeed(float speed) {
  if (ai) ai->SetMaxSpeed(speed);
}
void Mover::SetColliderRadius(float radius) { m_colliderRadius = radius; }
void Mover::SetColliderHeight(float height) { m_colliderHeight = height; }
void Mover::Push(engine::Vec3, float) {}

// --- BaseAttack ---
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

// --- TargetDetector ---
TargetDetector::TargetDetector(Unit& owner) {
  unitOwner = owner;
  tr = owner.UnitTransform();
  faction = owner.GetFaction();
  const Behaviour* behaviour = owner.GetBehaviour();
  const BaseAttack* attack = behaviour ? behaviour->AttackComponent() : nullptr;
  const IMoverComponent* mover = behaviour ? behaviour->MoverComponent() : nullptr;
  detectionRadius = attack ? attack->EnemyDetectionRadius() : 0.f;
  const float reach = (attack ? attack->AttackRange() : 0.f) + (mover ? mover->ColliderRadius() : 0.f);
  attackRangePow2 = reach * reach;
  if (faction && attack) {
    whoIsTarget = attack->GetTargetType() == TargetType::Enemies ? faction->EnemiesLayers : faction->AlliesLayers;
  }
}

bool TargetDetector::IsThisTargetInAttackRange(const Unit& targetUnit) const {
  if (!tr) return false;
  const Behaviour* behaviour = targetUnit.GetBehaviour();
  const IMoverComponent* mover = behaviour ? behaviour->MoverComponent() : nullptr;
  const float r = mover ? mover->ColliderRadius() : 0.f;
  const engine::Vec3 target = const_cast<Unit&>(targetUnit).UnitTransform().Position();
  return engine::Vec3::SqrDistance(tr->Position(), target) <= attackRangePow2 + r * r;
}

bool TargetDetector::IsUnitInDetectionRadius(const std::vector<std::string>&, Unit*& closestUnit) {
  closestUnit = nullptr;
  return false;
}

}  // namespace game

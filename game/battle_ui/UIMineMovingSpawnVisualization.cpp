#include "game/battle_ui/UIMineMovingSpawnVisualization.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle_ui/ProgressBarHandler.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/core/GlobalConstants.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"
#include "game/spawning/OreDeposit.h"
#include "game/spawning/SpawnVisualizationModel.h"
#include "game/spawning/SpawnZoneSystem.h"

namespace game {
namespace {

// Deposits' mine spawn zones, like the unit zones, are triggers: units walk through them.
constexpr engine::LayerMask kSpawnZoneLayer = engine::LayerBit(GlobalConstants::layer_SpawnZone);

}  // namespace

void UIMineMovingSpawnVisualization::OnEnable() {
  m_zoneChanged = SpawnZoneSystem::GetOrCreate().PlayerSpawnZoneChanged.Connect([this] { OnPlayerSpawnZoneChanged(); });
}

void UIMineMovingSpawnVisualization::OnDisable() {
  m_zoneChanged.Disconnect();
  CardDragWidget::OnDisable();
}

void UIMineMovingSpawnVisualization::ShowGhost(Faction* player) {
  SpawnVisualizationModel& ghost = Ghost();
  ghost.Show();
  ghost.SetSpawnPossibility(false);
  if (player) SpawnZoneSystem::GetOrCreate().ShowMineSpawnZone(*player);
}

// A deposit that opened under a finger standing still is taken into account.
void UIMineMovingSpawnVisualization::OnPlayerSpawnZoneChanged() {
  if (Drag().IsMoving() && GhostShown()) JudgeSpot(Drag().LastPosition());
}

void UIMineMovingSpawnVisualization::Release() {
  OreDeposit* deposit = m_depositUnder.Get();
  // Gold goes only for a deposit that is still free: a mine on nothing is no mine.
  if (IsSpawnPossible() && deposit && deposit->IsAvailableForBuilding() && cardButton->TrySpendMoney()) {
    Build(*deposit);
  }
}

void UIMineMovingSpawnVisualization::Build(OreDeposit& deposit) {
  Faction* player = UiFaction::Get();
  engine::GameObject* zone = deposit.mineSpawnZone.Get();
  UiUnitCardButton* button = cardButton.Get();
  if (!player || !zone || !button) return;
  const UnitCardPtr& card = button->GetUnitCard();
  const float duration = card ? card->summonDuration : 0.f;
  const engine::Vec3 at = zone->GetTransform().Position();
  engine::Log::Info(fmt::format("Mine building by drag at ({:.1f}, {:.1f})", at.x, at.z));
  SpawnZoneSystem::GetOrCreate().MineStartBuilding(*player, *zone, duration);
  ProgressBarHandler::ShowProgressBar(PBType::Circle, at + progressBarLocalPos, duration);
  button->Spawn(at, {}, duration);  // the mine stands once it is built
}

// On a free deposit of the player the ghost snaps to its centre and may be
// built; anywhere else it follows the finger over the ground and may not.
void UIMineMovingSpawnVisualization::JudgeSpot(engine::Vec2 screen) {
  SpawnVisualizationModel& ghost = Ghost();
  m_depositUnder = FreeDepositUnder(screen);
  if (OreDeposit* deposit = m_depositUnder.Get()) {
    ghost.GetTransform().SetPosition(deposit->mineSpawnZone->GetTransform().Position());
    ghost.SetSpawnPossibility(true);
    return;
  }
  engine::Vec3 ground;
  if (GroundUnder(screen, ground)) ghost.GetTransform().SetPosition(ground);
  ghost.SetSpawnPossibility(false);
}

// The ground point under the finger, then the zones there: a deposit lies
// inside the player's wide line zones, so the nearest zone hit may be another.
OreDeposit* UIMineMovingSpawnVisualization::FreeDepositUnder(engine::Vec2 screen) const {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
  Faction* player = UiFaction::Get();
  SpawnZoneSystem* zones = SpawnZoneSystem::Instance();
  engine::Vec3 ground;
  if (!world || !player || !zones || !GroundUnder(screen, ground)) return nullptr;
  std::vector<engine::Collider*> under;
  world->OverlapBox(ground, {0.05f, 0.5f, 0.05f}, under, {}, kSpawnZoneLayer, engine::TriggerQuery::Collide);
  for (engine::Collider* collider : under) {
    OreDeposit* deposit = zones->GetOreDepositByGO(*player, collider->GetGameObject());
    if (deposit && deposit->IsAvailableForBuilding()) return deposit;
  }
  return nullptr;
}

SpawnVisualizationModel& UIMineMovingSpawnVisualization::Ghost() {
  if (SpawnVisualizationModel* ghost = visualizationModel.Get()) return *ghost;
  engine::GameObject& ghost = MakeGhostFigure("Mine Ghost", ghostSize);
  auto& model = ghost.AddComponent<SpawnVisualizationModel>();
  model.Initialize(cardButton ? cardButton->GetUnitCard() : nullptr);
  model.Hide();
  SetGhostObject(ghost);
  visualizationModel = model;
  return model;
}

bool UIMineMovingSpawnVisualization::IsSpawnPossible() const {
  const SpawnVisualizationModel* ghost = visualizationModel.Get();
  return ghost && ghost->IsSpawnPossible();
}

}  // namespace game

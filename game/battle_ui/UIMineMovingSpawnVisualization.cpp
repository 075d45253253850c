#include "game/battle_ui/UIMineMovingSpawnVisualization.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle_ui/ProgressBarHandler.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/core/GlobalConstants.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"
#include "game/spawning/OreDeposit.h"
#include "game/spawning/SpawnVisualizationModel.h"
#include "game/spawning/SpawnZoneSystem.h"
#include "game/units/TrashBin.h"

namespace game {
namespace {

// The ground stands in for a catcher surface: the battlefield is flat.
constexpr engine::LayerMask kCatcherLayers = engine::LayerBit(GlobalConstants::layer_MainPlane) |
                                             engine::LayerBit(GlobalConstants::layer_SpawnVisualizationRaycast);
// Deposits' mine spawn zones, like the unit zones, are triggers: units walk through them.
constexpr engine::LayerMask kSpawnZoneLayer = engine::LayerBit(GlobalConstants::layer_SpawnZone);

}  // namespace

void UIMineMovingSpawnVisualization::Start() { mainCamera = engine::Camera::Main(); }

void UIMineMovingSpawnVisualization::OnEnable() {
  m_zoneChanged = SpawnZoneSystem::GetOrCreate().PlayerSpawnZoneChanged.Connect([this] { OnPlayerSpawnZoneChanged(); });
}

void UIMineMovingSpawnVisualization::OnDisable() {
  m_zoneChanged.Disconnect();
  if (m_drag.IsMoving()) m_drag.End();
  HideGhost();
}

void UIMineMovingSpawnVisualization::OnPointerDown(engine::PointerEventData& data) {
  if (m_drag.IsMoving() || CardDragGesture::Refused(cardButton.Get()) || !cardButton->IsEnoughMoney()) return;
  Ghost();
  m_drag.Begin(data);
}

void UIMineMovingSpawnVisualization::OnBeginDrag(engine::PointerEventData& data) { m_drag.KeepFromClick(data); }

void UIMineMovingSpawnVisualization::OnDrag(engine::PointerEventData& data) {
  if (CardDragGesture::Refused(cardButton.Get()) || !m_drag.Owns(data)) return;
  m_drag.Follow(data);
  Faction* player = UiFaction::Get();
  if (CardDragGesture::IsOverCardBar(data)) {
    if (GhostShown()) {
      HideGhost();
      if (player) SpawnZoneSystem::GetOrCreate().HideSpawnZone(*player);
    }
    return;
  }
  if (!GhostShown()) {
    SpawnVisualizationModel& ghost = Ghost();
    ghost.Show();
    ghost.SetSpawnPossibility(false);
    if (player) SpawnZoneSystem::GetOrCreate().ShowMineSpawnZone(*player);
  }
  MineTest(data.position);
}

// A deposit that opened under a finger standing still is taken into account.
void UIMineMovingSpawnVisualization::OnPlayerSpawnZoneChanged() {
  if (m_drag.IsMoving() && GhostShown()) MineTest(m_drag.LastPosition());
}

void UIMineMovingSpawnVisualization::OnPointerUp(engine::PointerEventData& data) {
  if (CardDragGesture::Refused(cardButton.Get()) || !m_drag.Owns(data)) return;
  m_drag.End();
  if (CardDragGesture::IsOverCardBar(data) || !GhostShown()) {
    HideGhost();  // taken back to the card bar, or never dragged out: nothing is spent
    return;
  }
  MineTest(data.position);  // the verdict where the finger left the screen
  OreDeposit* deposit = m_depositUnder.Get();
  // Gold goes only for a deposit that is still free: a mine on nothing is no mine.
  if (IsSpawnPossible() && deposit && deposit->IsAvailableForBuilding() && cardButton->TrySpendMoney()) {
    Build(*deposit);
  }
  HideGhost();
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
void UIMineMovingSpawnVisualization::MineTest(engine::Vec2 screen) {
  SpawnVisualizationModel& ghost = Ghost();
  m_depositUnder = FreeDepositUnder(screen);
  if (OreDeposit* deposit = m_depositUnder.Get()) {
    ghost.GetTransform().SetPosition(deposit->mineSpawnZone->GetTransform().Position());
    ghost.SetSpawnPossibility(true);
    return;
  }
  engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
  const engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::Main();
  if (world && camera) {
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    engine::RaycastHit hit;
    if (world->Raycast(ray.origin, ray.direction, hit, kRayLength, kCatcherLayers, engine::TriggerQuery::Ignore)) {
      ghost.GetTransform().SetPosition(hit.point);
    }
  }
  ghost.SetSpawnPossibility(false);
}

// The ground point under the finger, then the zones there: a deposit lies
// inside the player's wide line zones, so the nearest zone hit may be another.
OreDeposit* UIMineMovingSpawnVisualization::FreeDepositUnder(engine::Vec2 screen) const {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
  const engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::Main();
  Faction* player = UiFaction::Get();
  SpawnZoneSystem* zones = SpawnZoneSystem::Instance();
  if (!world || !camera || !player || !zones) return nullptr;
  const engine::Ray ray = camera->ScreenPointToRay(screen);
  engine::RaycastHit ground;
  if (!world->Raycast(ray.origin, ray.direction, ground, kRayLength, kCatcherLayers, engine::TriggerQuery::Ignore)) {
    return nullptr;
  }
  std::vector<engine::Collider*> under;
  world->OverlapBox(ground.point, {0.05f, 0.5f, 0.05f}, under, {}, kSpawnZoneLayer, engine::TriggerQuery::Collide);
  for (engine::Collider* collider : under) {
    OreDeposit* deposit = zones->GetOreDepositByGO(*player, collider->GetGameObject());
    if (deposit && deposit->IsAvailableForBuilding()) return deposit;
  }
  return nullptr;
}

SpawnVisualizationModel& UIMineMovingSpawnVisualization::Ghost() {
  if (SpawnVisualizationModel* ghost = visualizationModel.Get()) return *ghost;
  engine::GameObject& ghost = engine::GameObject::Create("Mine Ghost", &TrashBin::SpawnVisualizationModelsBin());
  engine::GameObject& figure = engine::GameObject::Create("Figure", &ghost.GetTransform());
  auto& sprite = figure.AddComponent<engine::SpriteRenderer>();
  if (const UiUnitCardButton* button = cardButton.Get()) sprite.SetSprite(button->unitLogoSprite);
  sprite.size = {ghostSize, ghostSize};
  sprite.sortingOrder = 50;
  auto& model = ghost.AddComponent<SpawnVisualizationModel>();
  model.Initialize(cardButton ? cardButton->GetUnitCard() : nullptr);
  model.Hide();
  m_ghostObject = ghost;
  visualizationModel = model;
  return model;
}

bool UIMineMovingSpawnVisualization::GhostShown() const {
  const engine::GameObject* ghost = m_ghostObject.Get();
  return ghost && ghost->ActiveSelf();
}

bool UIMineMovingSpawnVisualization::IsSpawnPossible() const {
  const SpawnVisualizationModel* ghost = visualizationModel.Get();
  return ghost && ghost->IsSpawnPossible();
}

engine::Vec3 UIMineMovingSpawnVisualization::GhostPosition() const {
  const engine::GameObject* ghost = m_ghostObject.Get();
  return ghost ? ghost->GetTransform().Position() : engine::Vec3::Zero();
}

void UIMineMovingSpawnVisualization::HideGhost() {
  if (SpawnVisualizationModel* ghost = visualizationModel.Get()) ghost->Hide();
}

}  // namespace game

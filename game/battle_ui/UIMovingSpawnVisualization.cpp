#include "game/battle_ui/UIMovingSpawnVisualization.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/core/GlobalConstants.h"
#include "game/core/SettingsLoader.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"
#include "game/spawning/ModelSpawnChecker.h"
#include "game/spawning/SpawnPos.h"
#include "game/spawning/SpawnZoneSystem.h"
#include "game/spawning/UnitSpawnZone.h"
#include "game/spawning/UnitStartSpawnZone.h"
#include "game/units/TrashBin.h"

namespace game {
namespace {

// The ground stands in for a catcher surface: the battlefield is flat.
constexpr engine::LayerMask kCatcherLayers = engine::LayerBit(GlobalConstants::layer_MainPlane) |
                                             engine::LayerBit(GlobalConstants::layer_SpawnVisualizationRaycast);
constexpr engine::LayerMask kSpawnZoneLayer = engine::LayerBit(GlobalConstants::layer_SpawnZone);
// What a unit may not be summoned into: the default layer and the player's units, and walls.
constexpr engine::LayerMask kGhostBlockers = engine::LayerBit(0) | engine::LayerBit(GlobalConstants::layer_Faction1) |
                                             engine::LayerBit(GlobalConstants::layer_Obstacles) |
                                             engine::LayerBit(GlobalConstants::layer_ObstaclesIgnoreRaycast);

UnitSpawnZone* PlayerActiveZone() {
  const Faction* player = UiFaction::Get();
  const UnitStartSpawnZone* start = player ? player->spawnZoneSettings.startSpawnZone.Get() : nullptr;
  return start ? start->ActiveZone() : nullptr;
}

}  // namespace

void UIMovingSpawnVisualization::Start() {
  mainCamera = engine::Camera::Main();
  if (UiUnitCardButton* button = cardButton.Get()) {
    m_clickConnection = button->ButtonClicked.Connect([this] { FastSpawn(); });
  }
}

void UIMovingSpawnVisualization::FastSpawn() {
  UiUnitCardButton* button = cardButton.Get();
  if (!button || button->UsageManuallyBlocked() || !button->IsEnoughMoney()) return;
  UnitSpawnZone* zone = PlayerActiveZone();
  if (!zone) {
    engine::Log::Error("The player has no active spawn zone to summon into", &GetGameObject());
    return;
  }
  const engine::Vec3 point = SpawnPos::Get(*zone);
  if (point == engine::Vec3::Zero()) return;
  if (button->TrySpendMoney())
    button->Spawn(point, [ghost = currentModel] {
      if (engine::GameObject* g = ghost.Get()) g->SetActive(false);
    });
}

void UIMovingSpawnVisualization::OnPointerDown(engine::PointerEventData& data) {
  if (m_drag.IsMoving() || CardDragGesture::Refused(cardButton.Get()) || !cardButton->IsEnoughMoney()) return;
  Ghost();
  m_drag.Begin(data);
}

void UIMovingSpawnVisualization::OnBeginDrag(engine::PointerEventData& data) { m_drag.KeepFromClick(data); }

void UIMovingSpawnVisualization::OnDrag(engine::PointerEventData& data) {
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
    ShowGhost();
    CheckSpawnPossibility();
    if (player) SpawnZoneSystem::GetOrCreate().ShowUnitSpawnZone(*player);
  }
  ScreenTest(data.position);
}

void UIMovingSpawnVisualization::Update() {
  if (m_drag.IsMoving() && GhostShown()) ScreenTest(m_drag.LastPosition());
}

void UIMovingSpawnVisualization::OnPointerUp(engine::PointerEventData& data) {
  if (CardDragGesture::Refused(cardButton.Get()) || !m_drag.Owns(data)) return;
  m_drag.End();
  if (CardDragGesture::IsOverCardBar(data) || !GhostShown()) {
    HideGhost();  // taken back to the card bar, or never dragged out: nothing is spent
    return;
  }
  ScreenTest(data.position);  // the verdict where the finger left the screen
  UiUnitCardButton* button = cardButton.Get();
  if (CanSpawn() && button->TrySpendMoney()) {
    const engine::Vec3 at = GhostPosition();
    const UnitCardPtr& card = button->GetUnitCard();
    engine::Log::Info(
        fmt::format("Summon by drag: {} at ({:.1f}, {:.1f})", card ? card->unitNameKey : "?", at.x, at.z));
    button->Spawn(at, [ghost = currentModel] {
      if (engine::GameObject* g = ghost.Get()) g->SetActive(false);
    });
  }
  HideGhost();
}

void UIMovingSpawnVisualization::OnDisable() {
  if (m_drag.IsMoving()) m_drag.End();
  HideGhost();
}

void UIMovingSpawnVisualization::ScreenTest(engine::Vec2 screen) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
  const engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::Main();
  if (!world || !camera) return;
  engine::RaycastHit hit;
  const engine::Ray ray = camera->ScreenPointToRay(screen);
  const engine::Vec3 point =
      world->Raycast(ray.origin, ray.direction, hit, kRayLength, kCatcherLayers, engine::TriggerQuery::Ignore)
          ? hit.point
          : engine::Vec3::Zero();
  // Every zone there: an ore deposit's mine zone may lie on top of a line zone.
  m_zonesUnder.clear();
  world->OverlapBox(point, {0.05f, 1.f, 0.05f}, m_zonesUnder, {}, kSpawnZoneLayer, engine::TriggerQuery::Collide);
  bool overZone = false;
  for (const engine::Collider* zone : m_zonesUnder) overZone = overZone || IsPlayerZone(zone->GetGameObject());
  Ghost().GetTransform().SetPosition(point);
  if (overZone) {
    CheckSpawnPossibility();
  } else {
    SetSpawnPossibility(false);
  }
}

// Only the player's own zones: a release into the bot's would summon next to its king.
bool UIMovingSpawnVisualization::IsPlayerZone(const engine::GameObject& zoneObject) const {
  const Faction* player = UiFaction::Get();
  const UnitStartSpawnZone* start = player ? player->spawnZoneSettings.startSpawnZone.Get() : nullptr;
  if (!start) return false;
  const UnitSpawnZone* zone = zoneObject.GetComponent<UnitSpawnZone>();
  if (!zone) return false;
  if (zone == start->visualizationAndStartSpawnZone.Get()) return true;
  for (const engine::Ref<UnitSpawnZone>& line : start->LineZones()) {
    if (line.Get() == zone) return true;
  }
  return false;
}

// The ghost's own test, against what a summon may not overlap: the default
// layers, the player's units, and walls.
void UIMovingSpawnVisualization::CheckSpawnPossibility() {
  if (ModelSpawnChecker* checker = m_checker.Get()) checker->CheckSpawnPossibility(kGhostBlockers);
}

void UIMovingSpawnVisualization::SetSpawnPossibility(bool canSpawn) {
  if (ModelSpawnChecker* checker = m_checker.Get()) checker->SetSpawnPossibility(canSpawn);
}

bool UIMovingSpawnVisualization::CanSpawn() const {
  const ModelSpawnChecker* checker = m_checker.Get();
  return checker && checker->CanSpawn();
}

engine::GameObject& UIMovingSpawnVisualization::Ghost() {
  if (engine::GameObject* ghost = currentModel.Get()) return *ghost;
  engine::GameObject& ghost = engine::GameObject::Create("Spawn Ghost", &TrashBin::SpawnVisualizationModelsBin());
  engine::GameObject& figure = engine::GameObject::Create("Figure", &ghost.GetTransform());
  auto& sprite = figure.AddComponent<engine::SpriteRenderer>();
  if (const UiUnitCardButton* button = cardButton.Get()) sprite.SetSprite(button->unitLogoSprite);
  sprite.size = {kGhostHeight, kGhostHeight};
  sprite.sortingOrder = 50;
  auto& checker = ghost.AddComponent<ModelSpawnChecker>();  // tints the figure it finds
  checker.Initialize(kGhostRadius, kGhostHeight);
  ghost.SetActive(false);
  currentModel = ghost;
  m_checker = checker;
  return ghost;
}

bool UIMovingSpawnVisualization::GhostShown() const {
  const engine::GameObject* ghost = currentModel.Get();
  return ghost && ghost->ActiveSelf();
}

engine::Vec3 UIMovingSpawnVisualization::GhostPosition() const {
  const engine::GameObject* ghost = currentModel.Get();
  return ghost ? ghost->GetTransform().Position() : engine::Vec3::Zero();
}

void UIMovingSpawnVisualization::ShowGhost() { Ghost().SetActive(true); }

void UIMovingSpawnVisualization::HideGhost() {
  if (engine::GameObject* ghost = currentModel.Get()) ghost->SetActive(false);
}

}  // namespace game

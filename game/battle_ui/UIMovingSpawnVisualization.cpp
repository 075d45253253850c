/*
 * Summons a unit from a card in two ways: a click takes a point in the player's active zone, a
 * drag takes the spot under the finger. While dragging, JudgeSpot moves the ghost and leaves a
 * verdict in the ModelSpawnChecker on it: the spot must lie in a zone of the player and then pass
 * the overlap test. Release reads that verdict through CanSpawn. Both ways spend the money before
 * they call Spawn.
 */
#include "game/battle_ui/UIMovingSpawnVisualization.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle_ui/UiUnitCardButton.h"
#include "game/core/GlobalConstants.h"
#include "game/match/Faction.h"
#include "game/match/UiFaction.h"
#include "game/spawning/ModelSpawnChecker.h"
#include "game/spawning/SpawnPos.h"
#include "game/spawning/SpawnZoneSystem.h"
#include "game/spawning/UnitSpawnZone.h"
#include "game/spawning/UnitStartSpawnZone.h"

namespace game {
namespace {

constexpr engine::LayerMask kSpawnZoneLayer = engine::LayerBit(GlobalConstants::layer_SpawnZone);
// What a unit may not be summoned into: the default layer and the player's units, and walls.
constexpr engine::LayerMask kGhostBlockers = engine::LayerBit(0) | engine::LayerBit(GlobalConstants::layer_Faction1) |
                                             engine::LayerBit(GlobalConstants::layer_Obstacles) |
                                             engine::LayerBit(GlobalConstants::layer_ObstaclesIgnoreRaycast);

// Null when the faction, its start zone or the active zone is missing; FastSpawn treats these
// alike and spends nothing.
UnitSpawnZone* PlayerActiveZone() {
  const Faction* player = UiFaction::Get();
  const UnitStartSpawnZone* start = player ? player->spawnZoneSettings.startSpawnZone.Get() : nullptr;
  return start ? start->ActiveZone() : nullptr;
}

}  // namespace

void UIMovingSpawnVisualization::Start() {
  CardDragWidget::Start();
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
  // A point of exactly zero counts as no place found, and the summon stops before any money is
  // spent.
  if (point == engine::Vec3::Zero()) return;
  if (button->TrySpendMoney()) button->Spawn(point, GhostHider());
}

void UIMovingSpawnVisualization::ShowGhost(Faction* player) {
  // Ghost() has to come first: it creates the checker, and CheckSpawnPossibility does nothing
  // without one.
  Ghost().SetActive(true);
  CheckSpawnPossibility();
  if (player) SpawnZoneSystem::GetOrCreate().ShowUnitSpawnZone(*player);
}

void UIMovingSpawnVisualization::Update() {
  // A finger standing still sends no drag events, yet units may walk into the spot, so it is
  // judged again each frame.
  if (Drag().IsMoving() && GhostShown()) JudgeSpot(Drag().LastPosition());
}

void UIMovingSpawnVisualization::Release() {
  UiUnitCardButton* button = cardButton.Get();
  // The order matters: money is tried only after the spot has passed, so a refused spot costs
  // nothing.
  if (!CanSpawn() || !button->TrySpendMoney()) return;
  const engine::Vec3 at = GhostPosition();
  const UnitCardPtr& card = button->GetUnitCard();
  engine::Log::Info(fmt::format("Summon by drag: {} at ({:.1f}, {:.1f})", card ? card->unitNameKey : "?", at.x, at.z));
  button->Spawn(at, GhostHider());
}

void UIMovingSpawnVisualization::JudgeSpot(engine::Vec2 screen) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
  if (!world) return;
  engine::Vec3 point = engine::Vec3::Zero();  // off the ground: judged at the field's origin
  GroundUnder(screen, point);
  // Every zone there: an ore deposit's mine zone may lie on top of a line zone.
  m_zonesUnder.clear();
  // Triggers are included here, unlike in GroundUnder, because the spawn zones are triggers.
  world->OverlapBox(point, {0.05f, 1.f, 0.05f}, m_zonesUnder, {}, kSpawnZoneLayer, engine::TriggerQuery::Collide);
  bool overZone = false;
  for (const engine::Collider* zone : m_zonesUnder) overZone = overZone || IsPlayerZone(zone->GetGameObject());
  // The check below is given layers but no position, so the ghost must already stand at the new
  // point.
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
  // Something on the zone layer without this component is not a unit zone and does not count.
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
  // Before the first ghost exists there is no checker, which reads as "may not spawn".
  const ModelSpawnChecker* checker = m_checker.Get();
  return checker && checker->CanSpawn();
}

engine::GameObject& UIMovingSpawnVisualization::Ghost() {
  // If the kept ghost has been destroyed its Ref reads null, and a new ghost and checker replace
  // both references.
  if (engine::GameObject* ghost = GhostObject().Get()) return *ghost;
  engine::GameObject& ghost = MakeGhostFigure("Spawn Ghost", kGhostHeight);
  auto& checker = ghost.AddComponent<ModelSpawnChecker>();  // tints the figure it finds
  checker.Initialize(kGhostRadius, kGhostHeight);
  // Made hidden, so GhostShown stays false until ShowGhost activates it.
  ghost.SetActive(false);
  SetGhostObject(ghost);
  m_checker = checker;
  return ghost;
}

std::function<void()> UIMovingSpawnVisualization::GhostHider() const {
  // Captures the Ref by value and not the widget, so the callback can outlive the widget; with no
  // ghost, as after a click without an earlier drag, it does nothing.
  return [ghost = GhostObject()] {
    if (engine::GameObject* g = ghost.Get()) g->SetActive(false);
  };
}

}  // namespace game

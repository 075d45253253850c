/*
 * Creates what the menu needs for placing a formation: a placement surface under the spawn point,
 * a selection marker, a figure spawner and the setup component that refers to the spawner. Build
 * leaves the setup object inactive and returns pointers to the pieces; the caller wires its
 * screens to them and then calls Activate. The spawner gets AddFigure as a callback, which gives
 * an object its visible figure.
 */
#include "game/content/MenuField.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/GroundShapeRenderer.h"
#include "game/camera/ActiveUnitSelection.h"
#include "game/content/UnitFigureRenderer.h"
#include "game/core/GlobalConstants.h"
#include "game/core/UnitCard.h"
#include "game/match/Faction.h"
#include "game/menu/FormationArea.h"
#include "game/menu/FormationBuildSpawner.h"
#include "game/menu/MenuSetuper.h"

namespace game {
namespace {

constexpr engine::Color kPlacement{0.85f, 0.95f, 0.6f, 0.3f};
// Back and Front are z offsets from the formation root. With example values of -2 and 4, the depth
// would be 6 and the centre 1.
constexpr float kAreaDepth = FormationArea::Front - FormationArea::Back;
constexpr float kAreaCentre = (FormationArea::Front + FormationArea::Back) * 0.5f;

engine::GameObject& AddSpawnPlane(engine::Transform& root) {
  engine::GameObject& plane = engine::GameObject::Create("Spawn Plane", &root);
  plane.SetLayer(GlobalConstants::layer_SpawnVisualizationRaycast);
  plane.GetTransform().SetLocalPosition({0.f, 0.f, kAreaCentre});
  // The box is 0.1 thick and lowered by half of that, so its top is level with the formation root.
  plane.AddComponent<engine::BoxCollider>(engine::Vec3{2.f * FormationArea::HalfWidth, 0.1f, kAreaDepth},
                                          engine::Vec3{0.f, -0.05f, 0.f});
  auto& look = plane.AddComponent<engine::GroundShapeRenderer>();
  look.shape = engine::GroundShapeRenderer::Shape::Rect;
  look.size = {2.f * FormationArea::HalfWidth, kAreaDepth};
  look.color = kPlacement;
  plane.SetActive(false);
  return plane;
}

engine::GameObject& AddMarker(engine::Scene& scene) {
  engine::GameObject& marker = scene.CreateGameObject("Unit Selection");
  auto& ring = marker.AddComponent<engine::GroundShapeRenderer>();
  ring.shape = engine::GroundShapeRenderer::Shape::Ring;
  ring.size = {1.2f, 1.2f};
  ring.color = {1.f, 0.9f, 0.3f, 0.9f};
  engine::GameObject& clear = engine::GameObject::Create("Clear Button", &marker.GetTransform());
  marker.AddComponent<ActiveUnitSelection>().clearButton = clear;
  marker.SetActive(false);
  return marker;
}

// The enemy layer is the one right after the player's: if layer_Faction1 were 8, Layer would be 1
// << 8 = 256 and EnemiesLayers 512.
std::unique_ptr<Faction> MakePlayer() {
  auto player = std::make_unique<Faction>();
  player->Layer = engine::LayerBit(GlobalConstants::layer_Faction1);
  player->EnemiesLayers = engine::LayerBit(GlobalConstants::layer_Faction1 + 1);
  player->AlliesLayers = player->Layer;
  player->factionColor = FactionColor::Blue;
  return player;
}

}  // namespace

MenuFieldParts MenuField::Build(engine::Scene& scene, engine::Transform& spawnPoint, engine::Transform& mainPlane) {
  MenuFieldParts parts;
  engine::GameObject& setup = scene.CreateGameObject("Menu Setuper");
  setup.SetActive(false);  // wakes once the screens are wired to it
  // As a child of the inactive setup object, the spawner sleeps and wakes with it.
  engine::GameObject& spawnerObject = engine::GameObject::Create("Formation Build Spawner", &setup.GetTransform());
  auto& spawner = spawnerObject.AddComponent<FormationBuildSpawner>();
  spawner.addFigure = &MenuField::AddFigure;
  spawner.playerPlane = spawnPoint;
  // Both sides use the same root here.
  spawner.botPlane = spawnPoint;
  parts.spawnPlane = &AddSpawnPlane(spawnPoint);
  parts.marker = &AddMarker(scene);
  auto& setuper = setup.AddComponent<MenuSetuper>();
  setuper.player = MakePlayer();
  setuper.spawnPoint = spawnPoint;
  setuper.mainPlane = mainPlane;
  setuper.formationBuildSpawner = spawner;
  parts.spawner = &spawner;
  parts.setuper = &setuper;
  return parts;
}

void MenuField::AddFigure(engine::GameObject& object, const UnitCard& card, bool ghost) {
  constexpr int kPlayerSide = 0;
  constexpr int kUncoloured = 2;  // neither side: drawn white
  auto& figure = object.AddComponent<UnitFigureRenderer>();
  figure.kindKey = card.unitNameKey;
  figure.sideIndex = ghost ? kUncoloured : kPlayerSide;
}

// Parts that Build has not filled hold a null setuper, and the call then does nothing.
void MenuField::Activate(const MenuFieldParts& parts) {
  if (parts.setuper) parts.setuper->GetGameObject().SetActive(true);
}

}  // namespace game
